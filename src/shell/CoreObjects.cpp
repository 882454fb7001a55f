#include "shell/CoreObjects.h"

#include "shell/TForm1.h"

void CoreObjectDeleter::operator()(Tbuffik*) const {}
void CoreObjectDeleter::operator()(Tstrana*) const {}
void CoreObjectDeleter::operator()(Taplikace*) const {}

void CreateCoreObjects(TForm1&) {}

void DestroyCoreObjects(TForm1&) {}
