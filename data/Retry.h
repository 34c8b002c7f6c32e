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

// The time limits of what a user waits for, in one place. The rule is 15 s
// from the press to the message; each budget below ends by 13 s, so that
// what runs after it (the connection given up, an audit row, the message
// itself) still ends with a second or more to spare on a busy machine.
//
// How many times a body runs at most, and the time after which it is run no
// more: long enough for a cluster to drop a dead or hung node (about 6 s)
// and go on; a try begun then may still connect (5 s at most).
constexpr int RetriedAttempts = 16;
constexpr int RetriedForMs = 8000;
// The longest a save keeps its window, its tries together: a statement still
// waiting for its answer then is given up as not answered (the connection's
// own limit for one answer is longer). A COMMIT whose answer does not come
// has the limits below instead.
constexpr int RetriedSaveLimitMs = 13000;
// A COMMIT whose answer does not come: from sending it, its answer is waited
// for CommitAnswerLimitMs at most, and the look for its rows on a new
// connection gets the rest of LostAnswerLimitMs (a connect, a read, a
// second's wait for a row the server still holds).
constexpr int LostAnswerLimitMs = 13000;
constexpr int CommitAnswerLimitMs = 10000;
