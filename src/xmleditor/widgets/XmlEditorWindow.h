#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/widgets/StatusBarSink.h"
#include "xmleditor/EditorDocument.h"
#include "xmleditor/widgets/TextLoading.h"
#include "xmleditor/widgets/XmlTextBox.h"

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTextDocument;
class QSplitter;
class QToolBar;
class QToolButton;
struct ОкноРедактораXML;

// frmEditor: the XML text editor. One document (ДокументРедактораXML: its file, encoding,
// mode, change mark and caption) in a text box without wrapping, with search, the caret's
// line, the font size and undo; in document mode it checks the document against its registry
// schema, signs it and packs it into a ZIP archive. Modeless as the program's shared editor,
// modal or not when a caller opens a text in a new window.
class XmlEditorWindow final : public QDialog {
    Q_OBJECT
public:
    explicit XmlEditorWindow(QWidget* parent = nullptr);
    // A window over a caller's text (ОткрытьРедакторXML): the public variables set, then
    // the load.
    XmlEditorWindow(const ОкноРедактораXML& окно, QWidget* parent = nullptr);
    ~XmlEditorWindow() override;

    // The document shown.
    const ДокументРедактораXML& документ() const { return m_документ; }
    // The text as last read or saved, with the file's line breaks.
    const QString& txt() const { return m_документ.сохраненныйТекст(); }
    // A plain text (an error protocol, a file of no registry kind) rather than a registry document.
    bool простойТекст() const { return m_документ.простойТекст(); }
    // The folder of the document's file and the file's name ("" for a new document).
    const QString& папка() const { return m_документ.папка(); }
    const QString& имяФайла() const { return m_документ.имяФайла(); }
    // The text is written as UTF-8, else Windows-1251.
    bool sEncode() const { return m_документ.utf8(); }

    // The document's path, folder and file name joined; "" for a new document.
    QString путь() const;

    // Public methods.
    bool СохранитьФайл(const QString& s);
    void Заголовок();
    void Создать();
    void Открыть();
    // Opens the file; false, with the reason in the status bar, when it cannot be read.
    bool ОткрытьФайл(const QString& sFile);
    int ПроверитьВерсиюXML(const QString& spathF) const;
    qint16 ПроверитьВидXML(const QString& spathF);

    // The text as it would be saved (the file's line breaks).
    QString текстДокумента() const;
    // The document's change mark is set (shown as " *" in the caption).
    bool изменен() const;
    // ЗапроситьСохранение while the mark shows: true when the document may be replaced or
    // the window closed (saved, or the user said No).
    bool можноЗаменить();

    void НайтиТекст(bool спросить);
    void ИзменитьШрифт(bool крупнее);
    // "Проверить электронный документ".
    void ПроверитьДокумент();

    XmlTextBox* textBox() const { return m_text; }
    QListWidget* problemList() const { return m_problems; }
    QString statusText() const;
    // The toolbar's action of a key ("New", "Macro", "keyZip", ...); nullptr when none.
    QAction* action(const QString& key) const;
    QToolButton* saveButton() const { return m_saveButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

public slots:
    void reject() override;

private:
    void buildWindow();
    void load();
    void установитьТекст(const QString& текст);
    // The opening of a large file: the window's commands wait, the status bar shows how far it
    // got, with «Отмена»; закончитьЗагрузку gives `открыт` back (false: cancelled, said so).
    std::optional<загрузка_текста::Ход> начатьЗагрузку(const QString& name);
    bool закончитьЗагрузку(bool открыт);
    void отменитьЗагрузку();
    // A save or a search of a large text: the window says `что`, its commands wait, its text box
    // is read-only and the keys typed into it wait (задержатьВвод) until закончитьРаботу types them
    // in; a close meanwhile closes the window after the work.
    bool большойТекст() const;
    void начатьРаботу(const QString& что);
    void закончитьРаботу();
    bool задержатьВвод(QObject* watched, QEvent* event);
    void ввестиЖдущиеКлавиши();
    // The text box's text, during a work a slice of blocks at a time with the window's events
    // between the slices (ВзятиеТекста), else at once.
    QString взятьТекст();
    // Runs `работа` during a work on a thread of its own, the window's events going on; else here.
    void выполнить(const std::function<void()>& работа);
    void заменитьДокумент(QTextDocument* document);
    // The document's mode on the toolbar: a plain text has no check, signature or archive.
    void показатьРежим();
    void показатьЗаголовок();
    void показатьСтроку();
    void статус(const QString& текст);
    // After a save that changed the text it was given (the declaration made to name the encoding
    // chosen, a byte-order mark left out): the box, which showed `shown`, shows `written`, the text
    // written in its form shown, whose first `from` and last `tail` characters are those of `shown`.
    void показатьЗаписанный(const QString& shown, ТекстРедактора::Показ written, qsizetype from, qsizetype tail);
    // The text box's change at `position` (`removed` characters gone, `added` come): the change
    // mark when the text now differs from the one read or saved (trailing line breaks aside).
    void отметитьИзменение(int position, int removed, int added);
    // Whether the text is still the one shown (trailing line breaks aside) after `removed`
    // characters of the text at its `position` were replaced by `now`, the text the mark was
    // not set over.
    bool тотЖеТекст(qsizetype position, qsizetype removed, const QString& now) const;
    // The same of a change in the document's positions when display blocks continue lines
    // (`blocksBefore`: its blocks before the change, -1 when not known); nothing when it cannot be
    // judged without the whole text.
    std::optional<bool> тотЖеТекстСПродолжениями(int position, int removed, int added, int blocksBefore) const;
    // After `position` of the document the text holds a character other than a line break.
    bool знакПосле(int position) const;
    // The line breaks the text ends in, and the text's length (its display blocks joined).
    qsizetype переводовВКонце() const;
    qsizetype длинаТекста() const;
    // The text as the box showed it when it was read or saved, and its length without the line
    // breaks at its end: the change mark's base.
    void запомнитьПоказанный(const QString& показанный);
    // ЗапроситьСохранение: the question and, on Yes, the save.
    int ЗапроситьСохранение(bool& saved);
    bool сохранитьКак();
    // Before a save over the document's own file: when another program changed the file since
    // it was read or written, the user chooses to overwrite it, to open it again from the disk,
    // or to keep it; true to go on with the save.
    bool можноЗаписатьПоверх(bool измененНаДиске);
    // The window back in use: a file changed on the disk meanwhile is reported once, and the
    // user may open it again.
    void проверитьДиск();
    void открытьСДиска();
    void подписать();
    void упаковать();
    void перейтиКПроблеме(QListWidgetItem* item);
    void перейтиКМесту(int строка, int позиция);
    void показатьПроблемы(bool показать);
    void установитьШрифт(const QFont& font);

    ДокументРедактораXML m_документ;
    QString m_search;
    bool m_filling = false;
    // A file is being opened; the user asked to stop, or closed the window meanwhile.
    bool m_загрузка = false;
    bool m_отменаЗагрузки = false;
    bool m_закрытьПослеЗагрузки = false;
    // A save or a search runs off the window's thread; the window was closed meanwhile.
    bool m_вФоне = false;
    // That work is a long paste (XmlTextBox::longPasteStarted).
    bool m_вставка = false;
    bool m_закрытьПослеРаботы = false;
    QString m_статусДоРаботы;
    // The keys typed into the text during a work, in their order, and the keys whose release waits
    // with them.
    std::vector<std::unique_ptr<QEvent>> m_ждущиеКлавиши;
    QList<int> m_ждущиеНажатия;
    QString m_показанный;
    qsizetype m_ядроПоказанного = -1;  // -1: the mark compares the whole text
    // The blocks of the document after the last change seen, and that document.
    int m_блоков = 0;
    QPointer<const QTextDocument> m_блокиДокумента;
    // A question about the file on the disk is up (its box takes and gives back the activation).
    bool m_вопросОДиске = false;

    QToolBar* m_toolbar;
    QToolButton* m_saveButton = nullptr;
    XmlTextBox* m_text;
    QListWidget* m_problems;
    QSplitter* m_splitter;
    // The status panel: a long message ends in "…" and never widens the window.
    std::unique_ptr<StatusBarSink> m_status;
    QLabel* m_panel;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
};
