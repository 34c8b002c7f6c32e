#pragma once

#include <QString>
#include <functional>

namespace Platform {

// Runs one user action. An exception ends the action and is reported in a
// single error box with its text; nothing reaches the event loop. Returns
// true when the action ran to its end.
bool guarded(const std::function<void()> &action, const QString &title = QString());

} // namespace Platform

namespace Platform {

// Asks the application to end as soon as its message loop runs (a quit before
// the loop starts would be ignored); start-up code checks the flag too.
void requestTermination();
bool terminationRequested();
void resetTermination(); // tests

} // namespace Platform

#include <stdexcept>

namespace Platform {

// An error of the program's own (not of the database) with a user-facing text.
class Error : public std::runtime_error
{
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// An error told in a plain sentence (what()), with a technical text, such as
// a database driver's own, that its box shows under the details.
class DetailedError : public std::runtime_error
{
public:
    DetailedError(const QString &sentence, const QString &details)
        : std::runtime_error(sentence.toStdString()), m_details(details)
    {}
    QString details() const { return m_details; }

private:
    QString m_details;
};

// The text for a box's details: a DetailedError's, none for any other error.
QString detailsOf(const std::exception &error);

} // namespace Platform
