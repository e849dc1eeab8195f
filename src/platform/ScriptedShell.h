#pragma once

#include <QList>

#include <deque>

#include "platform/DocumentOpener.h"
#include "platform/FileChooser.h"

// A file chooser for tests: records every request and answers from a script; an
// unscripted request is cancelled. Installs itself for its lifetime.
class ScriptedFileChooser final : public FileChooser {
public:
    enum class Kind { OpenFile, OpenFiles, SaveFile, Folder };
    struct Request {
        Kind kind;
        QString title;
        QString folder;  // the folder, or the suggested name of a save
        QString filter;
        QString startName = {};  // openFileWithFilter: the start name
        int filterIndex = 0;     // openFileWithFilter: the filter it opened on
    };

    ScriptedFileChooser() : m_scope(*this) {}

    // The next answer: a path (or several, for OpenFiles), or nothing for a cancel.
    void choose(const QString& path) { m_answers.push_back(QStringList{path}); }
    void chooseMany(const QStringList& paths) { m_answers.push_back(paths); }
    void cancel() { m_answers.push_back(std::nullopt); }
    // The filter the next openFileWithFilter is left on (0: as it opened).
    void leaveOnFilter(int index) { m_nextFilter = index; }

    const QList<Request>& requests() const { return m_requests; }

    std::optional<QString> openFile(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QStringList> openFiles(const QString& title, const QString& folder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& title, const QString& suggested, const QString& filter) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& folder) override;
    std::optional<QString> openFileWithFilter(const QString& title, const QString& folder, const QString& startName,
                                              const QString& filter, int& filterIndex) override;

private:
    std::optional<QStringList> next(Kind kind, const QString& title, const QString& folder, const QString& filter);

    std::deque<std::optional<QStringList>> m_answers;
    QList<Request> m_requests;
    int m_nextFilter = 0;
    Service<FileChooser>::Scope m_scope;
};

// A document opener for tests: records what it was asked to open and answers `accept`.
// Installs itself for its lifetime.
class RecordingDocumentOpener final : public DocumentOpener {
public:
    RecordingDocumentOpener() : m_scope(*this) {}
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
    // Recorded as "manual:<chapter>#<heading>"; refused with `chapters` false (the program's
    // own window, whatever the desktop accepts).
    bool openManualChapter(const QString& chapter, const QString& heading) override;
    const QStringList& opened() const { return m_opened; }
    bool accept = true;
    bool chapters = true;

private:
    QStringList m_opened;
    Service<DocumentOpener>::Scope m_scope;
};
