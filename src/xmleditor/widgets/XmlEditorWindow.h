#pragma once

#include <QDialog>

#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QSplitter;
class QToolBar;
class QToolButton;
class XmlHighlighter;
struct ОкноРедактораXML;

// frmEditor: the XML text editor. One document in a text box without wrapping, with its kind
// in the caption, a change mark, search, the caret's line, the font size and undo; in
// document mode it checks the document against its registry schema, signs it and packs it
// into a ZIP archive. Modeless as the program's shared editor, modal or not when a caller
// opens a text in a new window.
class XmlEditorWindow final : public QDialog {
    Q_OBJECT
public:
    explicit XmlEditorWindow(QWidget* parent = nullptr);
    // A window over a caller's text (ОткрытьРедакторXML): the public variables set, then
    // the load.
    XmlEditorWindow(const ОкноРедактораXML& окно, QWidget* parent = nullptr);
    ~XmlEditorWindow() override;

    // Public variables.
    const QString& txt() const { return m_txt; }
    bool sLog() const { return m_sLog; }
    const QString& sd() const { return m_sd; }
    const QString& sfl() const { return m_sfl; }
    const QString& sOpPath() const { return m_sOpPath; }
    bool sEncode() const { return m_sEncode; }
    bool sAct() const { return m_sAct; }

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
    // The change mark shows.
    bool изменен() const;
    // ЗапроситьСохранение while the mark shows: true when the document may be replaced or
    // the window closed (saved, or the user said No).
    bool можноЗаменить();

    void НайтиТекст(bool спросить);
    void ИзменитьШрифт(bool крупнее);
    // "Проверить электронный документ".
    void ПроверитьДокумент();

    QPlainTextEdit* textBox() const { return m_text; }
    QListWidget* problemList() const { return m_problems; }
    QString statusText() const;
    // The toolbar's action of a key ("New", "Macro", "keyZip", ...); nullptr when none.
    QAction* action(const QString& key) const;
    QToolButton* saveButton() const { return m_saveButton; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void load();
    void установитьТекст(const QString& текст);
    void режимТекста(bool текст);
    void показатьСтроку();
    void статус(const QString& текст);
    void отметитьИзменение();
    // ЗапроситьСохранение: the question and, on Yes, the save.
    int ЗапроситьСохранение(bool& saved);
    bool сохранитьКак();
    void подписать();
    void упаковать();
    void перейтиКПроблеме(QListWidgetItem* item);
    void перейтиКМесту(int строка, int позиция);
    void показатьПроблемы(bool показать);
    void установитьШрифт(const QFont& font);

    QString m_txt;
    bool m_sLog = false;
    QString m_sd;
    QString m_sfl;
    QString m_sOpPath;
    bool m_sEncode = false;
    // The reading replaced bytes it could not decode: the save is refused while they show.
    bool m_заменено = false;
    bool m_sAct = false;
    QString m_search;
    QString m_lineBreak = QStringLiteral("\r\n");
    bool m_bom = false;
    bool m_filling = false;

    QToolBar* m_toolbar;
    QToolButton* m_saveButton = nullptr;
    QPlainTextEdit* m_text;
    QListWidget* m_problems;
    QSplitter* m_splitter;
    QLabel* m_panel;
    XmlHighlighter* m_highlighter;
};
