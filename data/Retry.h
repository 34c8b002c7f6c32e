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
// from the press to the message; a save ends by 13 s from the press, so
// that what runs after it (the connection given up, an audit row, the
// message itself) still ends with a second or more to spare on a busy
// machine.
//
// A save, its tries, its COMMIT and the look for its rows after a lost
// answer together, ends within RetriedSaveLimitMs of its start. Of that, the
// last LostAnswerLookMs are the look's: a connect, a read, a second's wait
// for a row the server still holds. The COMMIT's answer is waited for what
// is left before them, CommitAnswerLimitMs at most and CommitAnswerLeastMs
// at least; so the statements before it are given up once less than both
// together is left, and a connect for a try waits no longer than that.
constexpr int RetriedSaveLimitMs = 13000;
constexpr int LostAnswerLookMs = 3000;
constexpr int CommitAnswerLimitMs = 10000;
constexpr int CommitAnswerLeastMs = 1000;
constexpr int SaveStatementsLimitMs = RetriedSaveLimitMs - LostAnswerLookMs - CommitAnswerLeastMs;
// How many times a body runs at most, and the time after which no try
// begins: long enough for a cluster to drop a dead or hung node (about 6 s)
// and go on, early enough that the last try's statements still have a
// second.
constexpr int RetriedAttempts = 16;
constexpr int RetriedForMs = SaveStatementsLimitMs - 1000;
// An action done again after its earlier write's outcome was not known
// looks for that write first, before its transaction begins and within the
// save's time: on a new connection whose every wait (connecting, each
// answer, a cluster node catching up) ends within EarlierWriteLookMs, and
// no later than the save's statements must end. The statements after it
// keep the rest.
constexpr int EarlierWriteLookMs = 4000;
// A COMMIT sent outside such a save: its answer and the look together.
constexpr int LostAnswerLimitMs = CommitAnswerLimitMs + LostAnswerLookMs;
