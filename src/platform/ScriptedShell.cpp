/*
 * Stands in for the desktop's file dialogs and document opener in tests. Every chooser method goes
 * through next(), which records the request and takes one reply from a queue shared by all kinds
 * of dialog, so replies must be queued in the order the dialogs open. The opener keeps paths,
 * addresses and manual chapters in one list.
 */
#include <utility>

#include "platform/ScriptedShell.h"

std::optional<QStringList> ScriptedFileChooser::next(Kind kind, const QString& title, const QString& folder,
                                                     const QString& filter) {
    m_requests.append({kind, title, folder, filter});
    if (m_answers.empty())
        return std::nullopt;
    auto answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedFileChooser::openFile(const QString& title, const QString& folder,
                                                     const QString& filter) {
    // A reply of several paths yields the first; an empty list counts as a cancel here, while
    // openFiles() hands it on as it is.
    auto answer = next(Kind::OpenFile, title, folder, filter);
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer->first();
}

std::optional<QStringList> ScriptedFileChooser::openFiles(const QString& title, const QString& folder,
                                                          const QString& filter) {
    return next(Kind::OpenFiles, title, folder, filter);
}

std::optional<QString> ScriptedFileChooser::saveFile(const QString& title, const QString& suggested,
                                                     const QString& filter) {
    auto answer = next(Kind::SaveFile, title, suggested, filter);
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer->first();
}

std::optional<QString> ScriptedFileChooser::openFileWithFilter(const QString& title, const QString& folder,
                                                               const QString& startName, const QString& filter,
                                                               int& filterIndex) {
    auto answer = next(Kind::OpenFile, title, folder, filter);
    // next() has just appended the request, so last() is this one. The index is noted before it is
    // changed below, which keeps the filter the dialog opened on.
    m_requests.last().startName = startName;
    m_requests.last().filterIndex = filterIndex;
    // Used once, then reset: opened on 1 after leaveOnFilter(3), the request records 1, the caller
    // gets 3, and the next call leaves its index alone. This happens on a cancel as well.
    if (m_nextFilter > 0)
        filterIndex = std::exchange(m_nextFilter, 0);
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer->first();
}

std::optional<QString> ScriptedFileChooser::chooseFolder(const QString& title, const QString& folder) {
    auto answer = next(Kind::Folder, title, folder, {});
    if (!answer || answer->isEmpty())
        return std::nullopt;
    return answer->first();
}

// The path is recorded even when `accept` is false, so a test can see a refused attempt.
bool RecordingDocumentOpener::openDocument(const QString& path) {
    m_opened.append(path);
    return accept;
}

bool RecordingDocumentOpener::openUrl(const QString& url) {
    m_opened.append(url);
    return accept;
}

// Unlike the two above, a refused chapter leaves no record, and `accept` plays no part.
bool RecordingDocumentOpener::openManualChapter(const QString& chapter, const QString& heading) {
    if (!chapters)
        return false;
    m_opened.append(QStringLiteral("manual:") + chapter + u'#' + heading);
    return true;
}
