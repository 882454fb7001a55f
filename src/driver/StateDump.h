#pragma once
// The state of the player as one JSON object, for scripted tests and authors' checks.
#include <QJsonObject>

class TForm1;
class HeadlessHost;

QJsonObject BuildStateDump(TForm1& form, const HeadlessHost& host);

// The parts that belong to the document and the page (page, lineStates, openPanels).
void AddPageState(TForm1& form, QJsonObject& dump);
