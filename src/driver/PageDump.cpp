#include "driver/StateDump.h"
#include "shell/TForm1.h"

void AddPageState(TForm1&, QJsonObject& dump) {
    QJsonObject page;
    page["number"] = 0;
    page["name"] = QString();
    dump["page"] = page;
}
