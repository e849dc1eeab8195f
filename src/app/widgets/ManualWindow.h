#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/DocumentOpener.h"

class QListWidget;
class QSplitter;
class QTextBrowser;
class QUrl;

// The user manual in a window of the program: its chapters listed on the left in the manual's
// order, the chosen one on the right. The chapters are the manual's own texts, compiled into
// the program at ":/manual" (one Markdown file a chapter, listed in "chapters.txt"), so the
// manual opens at the chapter of the window that asks for it, with no other program needed.
class ManualWindow final : public QWidget {
    Q_OBJECT
public:
    explicit ManualWindow(QWidget* parent = nullptr);

    // The program's window of the manual (one a session), shown and raised at the chapter and,
    // when one is given, its heading. Nullptr when the program holds no such chapter.
    static ManualWindow* показать(const QString& глава, const QString& заголовок = {});
    // The window показать shows, nullptr before the first call or after it was closed.
    static ManualWindow* открытое();

    // Shows a chapter ("Import") scrolled to the heading (its text as written, without the
    // "#" marks); false, with nothing changed, for a chapter the manual does not have.
    bool открытьГлаву(const QString& глава, const QString& заголовок = {});
    QString текущаяГлава() const { return m_current; }

    // The chapters' names (file names without ".md") in the manual's order, and one's title.
    static QStringList главы();
    static QString заголовокГлавы(const QString& глава);

    QListWidget* chapterList() const { return m_list; }
    QTextBrowser* browser() const { return m_browser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Goes with the modal dialog the user works in (or with none), so that the dialog does not
    // block it: a window of the dialog's own stays usable while the dialog is open. Placed
    // beside the dialog when it is shown for one, it goes on as a window of its own when the
    // dialog closes.
    void followModalDialog(QWidget* dialog);
    void placeBeside(const QWidget& dialog);

    void linkClicked(const QUrl& url);
    void scrollToHeading(const QString& heading);

    QListWidget* m_list;
    QTextBrowser* m_browser;
    QSplitter* m_splitter = nullptr;
    // The list's width that shows its longest title on one line.
    int m_listWidth = 0;
    QStringList m_chapters;
    QString m_current;
    QPointer<QWidget> m_dialog;
};

// The opener of the running program: documents and addresses through the desktop, the manual's
// chapters in the program's own manual window.
class ProgramDocumentOpener final : public DocumentOpener {
public:
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
    bool openManualChapter(const QString& chapter, const QString& heading) override;
};
