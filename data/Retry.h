#pragma once

#include <functional>

class TKAVIConnection;

// A save whose transaction the server aborted (a deadlock, a conflict with a
// workstation on another node of a cluster, a key drawn elsewhere at the same
// moment) stored nothing: RunRetried runs the whole body again, a few times
// with a short random pause, before the failure reaches the user in plain
// words. A cluster node that takes no statements now (KDbError::NodeNotReady)
// is given a few seconds the same way, then told as out of reach. body must
// hold the whole transaction (begin to commit) on connection; inside a
// transaction already running it runs once, and the outer save is the one
// run again.
void RunRetried(TKAVIConnection &connection, const std::function<void()> &body);

// How many times a body runs at most, and the time after which it is run no
// more: long enough for a cluster to drop a dead or hung node (about 6 s)
// and go on, short enough that a user never waits much over 15 s.
constexpr int RetriedAttempts = 16;
constexpr int RetriedForMs = 8000;
// The longest a save keeps its window, its tries together: a statement still
// waiting for its answer then is given up as not answered (the connection's
// own limit for one answer is longer). A COMMIT whose answer does not come
// has a limit of its own and a look for its rows. A little under 15 s, to
// leave time for telling the user.
constexpr int RetriedSaveLimitMs = 14500;
