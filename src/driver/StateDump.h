#pragma once
// The state of the player as one JSON object, for scripted tests and authors' checks.
#include <QJsonObject>

struct PlayerContext;
class HeadlessHost;

// The dump of the context's window, its exercises and its document.
QJsonObject BuildStateDump(PlayerContext& ctx, const HeadlessHost& host);

// The parts that belong to the document and the page (page, lineStates, openPanels).
void AddPageState(const PlayerContext& ctx, QJsonObject& dump);
