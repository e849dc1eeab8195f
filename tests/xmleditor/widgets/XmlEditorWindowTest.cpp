// The XML text editor as its user drives it: keys, toolbar buttons, the real message and
// input boxes answered as they come up, the document check and the saves.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../EditorTestFiles.h"
#include "EditorWindowDriving.h"

#include "model/XmlOutput.h"
#include "platform/CodePage.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/SchemaCacheWithoutWrite.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "xmleditor/widgets/XmlEditorOpener.h"
#include "xmleditor/widgets/XmlEditorWindow.h"


namespace {

namespace xml_editor_window_test {

using namespace xml_editor_driving;

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    return writeEditorFile(dir, name, bytes);
}

QByteArray readBytes(const QString& path) { return readEditorFile(path); }

// Opens the file in the window and shows it as the user sees it.
bool openShown(XmlEditorWindow& window, const QString& path) {
    if (!window.ОткрытьФайл(path))
        return false;
    window.show();
    return QTest::qWaitForWindowExposed(&window, modal::kAMomentMs);
}

// Clicks the toolbar button of a key as the user does.
void clickButton(XmlEditorWindow& window, const QString& key) {
    QAction* action = window.action(key);
    ASSERT_NE(action, nullptr) << key.toStdString();
    auto* toolbar = window.findChild<QToolBar*>();
    QWidget* button = toolbar->widgetForAction(action);
    ASSERT_NE(button, nullptr) << key.toStdString();
    ASSERT_TRUE(button->isVisible()) << key.toStdString();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
}

// Answers the input box that comes up with `text` (nothing: Cancel) and the message boxes
// after it with their default button, noting their texts.
struct Answerer {
    explicit Answerer(std::optional<QString> typed, QMessageBox::StandardButton button = QMessageBox::NoButton)
        : watch([this, typed, button](QWidget* up) {
              if (auto* input = qobject_cast<QInputDialog*>(up)) {
                  ++inputs;
                  prompts << input->labelText();
                  if (typed)
                      modal::typeAndAccept(up, *typed);
                  else
                      modal::click(modal::buttonOfRole(up, QDialogButtonBox::RejectRole));
                  return false;
              }
              if (auto* box = qobject_cast<QMessageBox*>(up)) {
                  messages << box->text();
                  if (button != QMessageBox::NoButton)
                      box->button(button)->click();
                  else
                      box->defaultButton() ? box->defaultButton()->click() : box->accept();
              }
              return false;
          }) {}
    int inputs = 0;
    QStringList prompts;
    QStringList messages;
    modal::Driver watch;
};

QString selected(const XmlEditorWindow& window) { return window.textBox()->textCursor().selectedText(); }
int selectionStart(const XmlEditorWindow& window) { return window.textBox()->textCursor().selectionStart(); }

}  // namespace xml_editor_window_test

class XmlEditorWindowTest : public testing::Test {
protected:
    TemporarySettings settings;
    RealDialogs dialogs;
    QTemporaryDir dir;
};

// A status longer than the window is wide (a file of a long name that does not read) ends in "…"
// at the panel's edge, its whole text the tooltip: the window keeps its width, within the screen.
TEST_F(XmlEditorWindowTest, ALongStatusNeverWidensTheWindow) {
    using namespace xml_editor_window_test;
    const QString path = writeFile(dir, "plan.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP/>\r\n");
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    window.resize(700, 500);
    QApplication::processEvents();
    const int width = window.width();
    const QString name = QString(u'Ш').repeated(100) + QStringLiteral(".xml");
    EXPECT_FALSE(window.ОткрытьФайл(dir.filePath(name)));
    const QString status = QStringLiteral("Файл \"%1\" не прочитан.").arg(name);
    EXPECT_EQ(window.statusText(), status);
    QApplication::processEvents();
    EXPECT_EQ(window.width(), width);
    auto* panel = window.findChild<QLabel*>(QStringLiteral("XmlEditorStatus"));
    ASSERT_NE(panel, nullptr);
    EXPECT_LE(panel->geometry().right(), window.width());
    EXPECT_EQ(panel->toolTip(), status);
    EXPECT_GT(panel->fontMetrics().horizontalAdvance(status), panel->width()) << "the status is no longer than the panel";
    Снимок(&window, QStringLiteral("xml-editor-long-status"));
}

TEST_F(XmlEditorWindowTest, CtrlFAndF3FindEveryMatchInTurnAndWrap) {
    using namespace xml_editor_window_test;
    const QString path = writeFile(dir, "plan.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                    "<MP><a>Parcel</a>\r\n<b>parcel</b><c>один</c></MP>\r\n");
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    window.textBox()->setFocus();
    const QString text = window.textBox()->toPlainText();
    {
        // F3 before any search asks for the text.
        Answerer answer(QStringLiteral("PARCEL"));
        QTest::keyClick(window.textBox(), Qt::Key_F3);
        EXPECT_EQ(answer.inputs, 1);
        EXPECT_EQ(answer.prompts, QStringList{QStringLiteral("Введите слово или фразу:")});
    }
    EXPECT_EQ(selected(window), QStringLiteral("Parcel"));
    EXPECT_EQ(selectionStart(window), text.indexOf(u"Parcel"));
    {
        Answerer answer(std::nullopt);
        QTest::keyClick(window.textBox(), Qt::Key_F3);
        EXPECT_EQ(answer.inputs, 0);
        EXPECT_EQ(selected(window), QStringLiteral("parcel"));
        // From the last match back to the first.
        QTest::keyClick(window.textBox(), Qt::Key_F3);
        EXPECT_EQ(selectionStart(window), text.indexOf(u"Parcel"));
    }
    {
        // Ctrl+F asks again, offering the selection; a text that occurs once is found again.
        Answerer answer(QStringLiteral("один"));
        QTest::keyClick(window.textBox(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(answer.inputs, 1);
        EXPECT_EQ(selected(window), QStringLiteral("один"));
        QTest::keyClick(window.textBox(), Qt::Key_F3);
        EXPECT_EQ(selected(window), QStringLiteral("один"));
        EXPECT_EQ(answer.inputs, 1);
    }
    {
        // Nothing found: the message, and the next F3 asks again.
        Answerer answer(QStringLiteral("нет такого"));
        QTest::keyClick(window.textBox(), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(answer.messages, QStringList{QStringLiteral("Значение не найдено.")});
        QTest::keyClick(window.textBox(), Qt::Key_F3);
        EXPECT_EQ(answer.inputs, 2);
    }
}

TEST_F(XmlEditorWindowTest, LineIndicatorFontLimitsAndCtrlA) {
    using namespace xml_editor_window_test;
    const QString path = writeFile(dir, "plan.xml", "<MP>\r\n<a/>\r\n<b/>\r\n</MP>\r\n");
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    EXPECT_EQ(window.statusText(), QStringLiteral("Файл успешно открыт."));
    QTest::keyClick(window.textBox(), Qt::Key_Home);
    EXPECT_EQ(window.statusText(), QStringLiteral("Строка 1"));
    QTest::keyClick(window.textBox(), Qt::Key_Down);
    QTest::keyClick(window.textBox(), Qt::Key_Down);
    EXPECT_EQ(window.statusText(), QStringLiteral("Строка 3"));
    QTest::keyClick(window.textBox(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.textBox()->textCursor().selectionStart(), 0);
    EXPECT_EQ(window.textBox()->textCursor().selectionEnd(), window.textBox()->document()->characterCount() - 1);
    // A selection over lines counts up to its end.
    EXPECT_EQ(window.statusText(), QStringLiteral("Строка 5"));

    for (int i = 0; i < 20; ++i)
        clickButton(window, QStringLiteral("keyUp"));
    EXPECT_EQ(window.textBox()->font().pointSize(), 40);
    for (int i = 0; i < 20; ++i)
        clickButton(window, QStringLiteral("keyDown"));
    EXPECT_EQ(window.textBox()->font().pointSize(), 4);
}

TEST_F(XmlEditorWindowTest, CaptionAndModeByKind) {
    using namespace xml_editor_window_test;
    const QString snippets = writeFile(dir, "temp.txt", "Кадастровые работы\r\n");
    const QString scheme = writeFile(dir, "scheme.xml", "<SchemaParcels><FormingMethod/></SchemaParcels>");
    const QString statement = writeFile(dir, "st.xml", "<StatementGKN/>");
    XmlEditorWindow window;
    ASSERT_TRUE(window.ОткрытьФайл(snippets));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + snippets);
    EXPECT_TRUE(window.простойТекст());
    for (const char* key : {"Macro", "keySign", "keyZip"})
        EXPECT_FALSE(window.action(QString::fromLatin1(key))->isVisible()) << key;
    window.Заголовок();
    EXPECT_EQ(window.windowTitle(), snippets);

    ASSERT_TRUE(window.ОткрытьФайл(scheme));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Схема ЗУ на КПТ: ") + scheme);
    EXPECT_FALSE(window.простойТекст());
    EXPECT_TRUE(window.action(QStringLiteral("Macro"))->isVisible());
    ASSERT_TRUE(window.ОткрытьФайл(statement));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Заявление: ") + statement);

    // A vanished file says so and keeps what was shown.
    EXPECT_FALSE(window.ОткрытьФайл(dir.filePath("нет.xml")));
    EXPECT_EQ(window.statusText(), QStringLiteral("Файл \"нет.xml\" не прочитан."));
    EXPECT_EQ(window.имяФайла(), QStringLiteral("st.xml"));

    // A protocol in a new window, in text mode: its bare path.
    ОкноРедактораXML protocol;
    protocol.txt = QStringLiteral("Протокол\r\n1. Ошибка");
    protocol.sd = dir.path();
    protocol.sfl = QStringLiteral("Протокол ошибок.txt");
    protocol.sLog = true;
    XmlEditorWindow protocolWindow(protocol);
    EXPECT_EQ(protocolWindow.windowTitle(), dir.filePath(QStringLiteral("Протокол ошибок.txt")));
    EXPECT_EQ(protocolWindow.textBox()->toPlainText(), QStringLiteral("Протокол\n1. Ошибка"));
    EXPECT_FALSE(protocolWindow.action(QStringLiteral("Macro"))->isVisible());
}

TEST_F(XmlEditorWindowTest, UnchangedFilesSaveByteIdentical) {
    using namespace xml_editor_window_test;
    const QByteArray utf8 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP>"
                            "\xD0\xA3\xD1\x87\xD0\xB0\xD1\x81\xD1\x82\xD0\xBE\xD0\xBA\xC2\xA0\xE2\x84\x96</MP>\r\n\r\n";
    const QByteArray cp1251 = *CodePage::encode(
        QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<MP>Участок\u00a0№\t1</MP>\r\n"));
    const QByteArray lf = "<MP>\n<a/>\n</MP>";
    const std::pair<const char*, QByteArray> files[] = {{"utf8.xml", utf8}, {"cp1251.xml", cp1251}, {"lf.xml", lf}};
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString path = writeFile(dir, name, bytes);
        XmlEditorWindow window;
        ASSERT_TRUE(window.ОткрытьФайл(path));
        EXPECT_EQ(window.sEncode(), QByteArray(name) == "utf8.xml");
        QFile::remove(path);
        ASSERT_TRUE(window.СохранитьФайл(path));
        EXPECT_EQ(readBytes(path), bytes);
    }
}

TEST_F(XmlEditorWindowTest, CtrlSSavesTheChangeAndTheMarkGoes) {
    using namespace xml_editor_window_test;
    // A plan that declares Windows-1251 (without a declaration Cyrillic would go in UTF-8).
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n");
    const QString path = writeFile(dir, "plan.xml", (declaration + "<MP>\r\n</MP>\r\n").toLatin1());
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    // Blank lines at the end set no mark.
    window.textBox()->moveCursor(QTextCursor::End);
    QTest::keyClick(window.textBox(), Qt::Key_Return);
    EXPECT_FALSE(window.изменен());
    window.textBox()->moveCursor(QTextCursor::Start);
    window.textBox()->moveCursor(QTextCursor::Down);
    Напечатать(window.textBox(), QStringLiteral("<!--№-->"));
    EXPECT_TRUE(window.изменен());
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" *")));
    EXPECT_EQ(window.windowTitle().count(u'*'), 1);
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.изменен());
    EXPECT_EQ(readBytes(path), *CodePage::encode(declaration + QStringLiteral("<!--№--><MP>\r\n</MP>\r\n\r\n")));
    EXPECT_EQ(window.txt(), declaration + QStringLiteral("<!--№--><MP>\r\n</MP>\r\n\r\n"));

    // A character Windows-1251 cannot hold: the message names it, the file stays whole.
    Напечатать(window.textBox(), QStringLiteral("😀"));
    {
        Answerer answer(std::nullopt);
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answer.messages.size(), 1);
        EXPECT_TRUE(answer.messages.first().contains(QStringLiteral("😀"))) << answer.messages.first().toStdString();
    }
    EXPECT_EQ(readBytes(path), *CodePage::encode(declaration + QStringLiteral("<!--№--><MP>\r\n</MP>\r\n\r\n")));
    EXPECT_TRUE(window.изменен());
}

// A Windows-1251 plan that mentions "utf-8" in a comment and a value: read by its declaration,
// edited and saved with Ctrl+S, every Cyrillic letter comes back as it was.
TEST_F(XmlEditorWindowTest, AWindows1251FileMentioningUtf8KeepsItsCyrillicThroughCtrlS) {
    using namespace xml_editor_window_test;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
                                        "<!-- выгружено из программы; кодировка не utf-8 -->\r\n"
                                        "<MP><Примечание>Формат: UTF-8 не используется</Примечание><Участок>№ 12</Участок></MP>\r\n");
    const QString path = writeFile(dir, "plan.xml", *CodePage::encode(text));
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    EXPECT_FALSE(window.sEncode());
    EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Участок>№ 12</Участок>")));
    EXPECT_FALSE(window.textBox()->toPlainText().contains(QChar(QChar::ReplacementCharacter)));
    window.textBox()->setFocus();
    window.textBox()->moveCursor(QTextCursor::End);
    Напечатать(window.textBox(), QStringLiteral("<!-- проверено -->"));
    ASSERT_TRUE(window.изменен());
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.изменен());
    EXPECT_EQ(readBytes(path), *CodePage::encode(text + QStringLiteral("<!-- проверено -->")));
}

// A file that declares UTF-8 but holds Windows-1251 bytes is not decoded as UTF-8 (which would
// replace every Cyrillic letter). Ctrl+S asks in which encoding to write it: in UTF-8, as its
// declaration says, the file becomes the UTF-8 text shown; in Windows-1251 its bytes come back
// as they were; Отмена leaves the file alone.
TEST_F(XmlEditorWindowTest, AUtf8DeclarationOverWindows1251BytesAsksThroughCtrlS) {
    using namespace xml_editor_window_test;
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP><Участок>№ 12</Участок></MP>\r\n");
    const QString saved = text + QStringLiteral("<!---->");
    const std::pair<const char*, QByteArray> answers[] = {
        {"Отмена", *CodePage::encode(text)},
        {"Записать в UTF-8", saved.toUtf8()},
        {"Записать в Windows-1251", *CodePage::encode(saved)},
    };
    for (const auto& [button, bytes] : answers) {
        SCOPED_TRACE(button);
        const QString path = writeFile(dir, "mislabelled.xml", *CodePage::encode(text));
        XmlEditorWindow window;
        ASSERT_TRUE(openShown(window, path));
        EXPECT_FALSE(window.sEncode());
        EXPECT_FALSE(window.textBox()->toPlainText().contains(QChar(QChar::ReplacementCharacter)));
        window.textBox()->setFocus();
        window.textBox()->moveCursor(QTextCursor::End);
        Напечатать(window.textBox(), QStringLiteral("<!---->"));
        ButtonAnswerer answer(QString::fromUtf8(button), QStringLiteral("xml-editor-declared-otherwise"));
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answer.messages.size(), 1);
        EXPECT_TRUE(answer.messages[0].startsWith(QStringLiteral(
            "Файл был прочитан в кодировке Windows-1251, хотя его объявление XML называет кодировку UTF-8")))
            << answer.messages[0].toStdString();
        EXPECT_EQ(window.изменен(), QByteArray(button) == "Отмена");
        EXPECT_EQ(readBytes(path), bytes);
    }
}

// The bytes a save writes follow the text's own declaration, else the encoding the file was
// read in, through the real editor and Ctrl+S: Cyrillic typed into a UTF-8 file without a
// declaration stays UTF-8; a declaration changed from UTF-8 to windows-1251 writes
// Windows-1251; UTF-8 bytes under a KOI8-R declaration ask first, and writing them in UTF-8
// makes the declaration say so.
TEST_F(XmlEditorWindowTest, CtrlSWritesTheEncodingTheTextDeclares) {
    using namespace xml_editor_window_test;
    const QString body = QStringLiteral("<MP><Участок>№ 12</Участок></MP>\r\n");
    const QString utf8Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    const QString koi8Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\r\n");
    const struct {
        const char* name;
        QByteArray bytes;      // the file
        QString replace, by;   // typed over the first `replace` ("" none)
        const char* button;    // the answer to the question ("" none comes)
        QByteArray written;    // the file after Ctrl+S
    } cases[] = {
        {"без объявления", body.toUtf8(), {}, {}, "", (body + QStringLiteral("<!-- Жук -->")).toUtf8()},
        {"UTF-8 сменено на windows-1251", (utf8Declaration + body).toUtf8(), "UTF-8", "windows-1251", "",
         *CodePage::encode(QString(utf8Declaration).replace("UTF-8", "windows-1251") + body + QStringLiteral("<!-- Жук -->"))},
        {"windows-1251 сменено на UTF-8", *CodePage::encode(QString(utf8Declaration).replace("UTF-8", "windows-1251") + body),
         "windows-1251", "UTF-8", "", (utf8Declaration + body + QStringLiteral("<!-- Жук -->")).toUtf8()},
        {"KOI8-R, отказ", (koi8Declaration + body).toUtf8(), {}, {}, "Отмена", (koi8Declaration + body).toUtf8()},
        {"KOI8-R, в UTF-8", (koi8Declaration + body).toUtf8(), {}, {}, "Записать в UTF-8",
         (utf8Declaration + body + QStringLiteral("<!-- Жук -->")).toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, "plan.xml", c.bytes);
        XmlEditorWindow window;
        ASSERT_TRUE(openShown(window, path));
        // The file is shown as its text, never as mojibake.
        EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Участок>№ 12</Участок>")))
            << window.textBox()->toPlainText().toStdString();
        window.textBox()->setFocus();
        if (!c.replace.isEmpty()) {
            QTextCursor cursor = window.textBox()->document()->find(c.replace);
            ASSERT_FALSE(cursor.isNull());
            window.textBox()->setTextCursor(cursor);
            Напечатать(window.textBox(), c.by);
        }
        window.textBox()->moveCursor(QTextCursor::End);
        Напечатать(window.textBox(), QStringLiteral("<!-- Жук -->"));
        ButtonAnswerer answer(QString::fromUtf8(c.button), QStringLiteral("xml-editor-encoding-question"));
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(answer.messages.size(), *c.button ? 1 : 0) << answer.messages.join('\n').toStdString();
        if (*c.button) {
            EXPECT_TRUE(answer.messages.value(0).startsWith(
                QStringLiteral("Объявление XML называет кодировку \"koi8-r\", но записать файл в ней нельзя: файл был "
                               "прочитан не в ней, а в кодировке UTF-8.")))
                << answer.messages.value(0).toStdString();
        }
        EXPECT_EQ(readBytes(path), c.written);
    }
}

namespace xml_editor_window_test {

// Ctrl+S over a text whose reading replaced bytes of the file: refused with the message that
// says why, the file left as it was.
void ctrlSRefusedOverReplacedBytes(XmlEditorWindow& window, const QString& path, const QByteArray& bytes) {
    ButtonAnswerer answer(QStringLiteral("OK"));
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(answer.messages.size(), 1);
    EXPECT_TRUE(answer.messages[0].startsWith(
        QStringLiteral("Файл не сохранен: при открытии часть его байтов не удалось прочитать в кодировке UTF-8")));
    EXPECT_EQ(readBytes(path), bytes);
}

}  // namespace xml_editor_window_test

// Cyrillic typed into a registry document without a declaration is written so that an XML
// reader reads it back: in UTF-8 (XML's encoding without a declaration) when the file was plain
// ASCII, after a question when the file already held Windows-1251 text; a plain text (the
// protocol) keeps Windows-1251. A windows-1251 declaration over UTF-8 bytes shows the text, not
// mojibake, and Ctrl+S asks as it does in the opposite case.
TEST_F(XmlEditorWindowTest, CtrlSWritesCyrillicSoThatAnXmlReaderReadsItBack) {
    using namespace xml_editor_window_test;
    const QString declared1251 = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n");
    const QString ascii = QStringLiteral("<MP><Parcel>7</Parcel></MP>\r\n");
    const QString cyrillic = QStringLiteral("<MP><Parcel>7</Parcel><Note>Жук</Note></MP>\r\n");
    // The file's text with "7" typed over by "Участок 7".
    const auto typed = [](QString text) { return text.replace(QStringLiteral(">7<"), QStringLiteral(">Участок 7<")); };
    const struct {
        const char* name;
        const char* file;      // the file's name
        QByteArray bytes;      // the file
        const char* button;    // the answer to the question ("" none must come)
        const char* question;  // its start
        QByteArray written;    // the file after the typing and Ctrl+S
    } cases[] = {
        {"ASCII, без объявления", "plan.xml", ascii.toLatin1(), "", "", typed(ascii).toUtf8()},
        {"Windows-1251 без объявления, в UTF-8", "plan.xml", *CodePage::encode(cyrillic), "Записать в UTF-8",
         "У документа нет объявления XML, а без него XML читается в кодировке UTF-8", typed(cyrillic).toUtf8()},
        {"Windows-1251 без объявления, отказ", "plan.xml", *CodePage::encode(cyrillic), "Отмена",
         "У документа нет объявления XML", *CodePage::encode(cyrillic)},
        {"протокол", "Протокол ошибок.txt", "Errors: >7<\r\n", "", "", *CodePage::encode(typed(QStringLiteral("Errors: >7<\r\n")))},
        {"windows-1251 над UTF-8, в Windows-1251", "plan.xml", (declared1251 + cyrillic).toUtf8(), "Записать в Windows-1251",
         "Файл был прочитан в кодировке UTF-8, хотя его объявление XML называет кодировку Windows-1251",
         *CodePage::encode(declared1251 + typed(cyrillic))},
        {"windows-1251 над UTF-8, в UTF-8", "plan.xml", (declared1251 + cyrillic).toUtf8(), "Записать в UTF-8",
         "Файл был прочитан в кодировке UTF-8", (declared1251 + typed(cyrillic)).toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir, QString::fromUtf8(c.file), c.bytes);
        XmlEditorWindow window;
        ASSERT_TRUE(openShown(window, path));
        EXPECT_FALSE(window.textBox()->toPlainText().contains(QStringLiteral("Р–")))
            << "no mojibake: " << window.textBox()->toPlainText().toStdString();
        window.textBox()->setFocus();
        QTextCursor cursor = window.textBox()->document()->find(QStringLiteral(">7<"));
        ASSERT_FALSE(cursor.isNull());
        window.textBox()->setTextCursor(cursor);
        Напечатать(window.textBox(), QStringLiteral(">Участок 7<"));
        ButtonAnswerer answer(QString::fromUtf8(c.button), QStringLiteral("xml-editor-no-declaration"));
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answer.messages.size(), *c.button ? 1 : 0) << answer.messages.join('\n').toStdString();
        if (*c.button) {
            EXPECT_TRUE(answer.messages[0].startsWith(QString::fromUtf8(c.question))) << answer.messages[0].toStdString();
        }
        EXPECT_EQ(readBytes(path), c.written);
        // Read back by an XML reader as typed, unless the user kept the file as it was or chose
        // bytes its declaration does not name.
        if (QByteArray(c.file).endsWith(".xml") && QByteArray(c.button) != "Отмена" &&
            !(c.bytes.startsWith("<?xml") && QByteArray(c.button) == "Записать в UTF-8")) {
            EXPECT_EQ(parsedFirstChildText(readBytes(path)), QStringLiteral("Участок 7"));
        }
    }
}

// A UTF-8 file cut inside its last character, with a declaration or without one: the cut shows
// as "\uFFFD", and Ctrl+S on the unchanged text refuses to write over the file (the bytes of
// the half character would be lost).
TEST_F(XmlEditorWindowTest, AFileCutInsideACharacterShowsTheCutAndIsNotSavedOver) {
    using namespace xml_editor_window_test;
    const QByteArray half = QStringLiteral("Ж").toUtf8().left(1);
    const QByteArray cases[] = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MP>Участок</MP>\n<!-- ").toUtf8() + half,
        QStringLiteral("<MP>Участок</MP>\n<!-- ").toUtf8() + half,
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        const QString path = writeFile(dir, "cut.xml", bytes);
        XmlEditorWindow window;
        ASSERT_TRUE(openShown(window, path));
        EXPECT_TRUE(window.sEncode());
        EXPECT_TRUE(window.textBox()->toPlainText().endsWith(QStringLiteral("<MP>Участок</MP>\n<!-- \uFFFD")))
            << window.textBox()->toPlainText().toStdString();
        window.textBox()->setFocus();
        ctrlSRefusedOverReplacedBytes(window, path, bytes);
    }
}

// A new document (Ctrl+N) is written in the encoding its text declares: reopened, its Cyrillic
// reads as typed.
TEST_F(XmlEditorWindowTest, ANewWindows1251DocumentIsWrittenInWindows1251) {
    using namespace xml_editor_window_test;
    const QString path = dir.filePath(QStringLiteral("new.xml"));
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, writeFile(dir, "old.xml", "<a/>")));
    window.textBox()->setFocus();
    QTest::keyClick(window.textBox(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(window.textBox()->toPlainText().isEmpty());
    const QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>Жук</a>");
    Напечатать(window.textBox(), text);
    ScriptedFileChooser chooser;
    chooser.choose(path);
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readBytes(path), *CodePage::encode(text));
    XmlEditorWindow reopened;
    ASSERT_TRUE(openShown(reopened, path));
    EXPECT_EQ(reopened.textBox()->toPlainText(), text);
}

// A UTF-8 declaration over UTF-8 text with a few bad bytes: the text shows as UTF-8 with the bad
// bytes as "\uFFFD", and Ctrl+S refuses to write while they show.
TEST_F(XmlEditorWindowTest, AFewBadBytesUnderAUtf8DeclarationShowAndStopTheSave) {
    using namespace xml_editor_window_test;
    const QByteArray bytes = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MP>Участок</MP>").toUtf8() + "\xFF\n";
    const QString path = writeFile(dir, "bad.xml", bytes);
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    EXPECT_TRUE(window.sEncode());
    EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<MP>Участок</MP>\uFFFD")));
    window.textBox()->setFocus();
    window.textBox()->moveCursor(QTextCursor::End);
    Напечатать(window.textBox(), QStringLiteral("Жук"));
    ctrlSRefusedOverReplacedBytes(window, path, bytes);
}

// Every way to close the window over unsaved text asks the one question, once: the close box
// and Escape alike (a dialog's Escape hides it without a close event). Cancel keeps the window
// and its text; «Нет» closes it and leaves the file; «Да» saves first.
TEST_F(XmlEditorWindowTest, ClosingWithTheMarkAsks) {
    using namespace xml_editor_window_test;
    const struct {
        bool escape;
        QMessageBox::StandardButton last;
        QByteArray file;
    } cases[] = {
        {false, QMessageBox::Yes, "x<MP/>"},
        {true, QMessageBox::No, "<MP/>"},
        {true, QMessageBox::Yes, "x<MP/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.escape ? "Escape " : "close box ") + (c.last == QMessageBox::Yes ? "Да" : "Нет"));
        const QString path = writeFile(dir, "plan.xml", "<MP/>");
        XmlEditorWindow window;
        ASSERT_TRUE(openShown(window, path));
        Напечатать(window.textBox(), QStringLiteral("x"));
        const auto closeIt = [&] {
            if (c.escape)
                QTest::keyClick(window.textBox(), Qt::Key_Escape);
            else
                window.close();
        };
        {
            Answerer answer(std::nullopt, QMessageBox::Cancel);
            closeIt();
            EXPECT_EQ(answer.messages,
                      QStringList{QStringLiteral("Электронный документ не был сохранен. Сохранить?")});
        }
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.textBox()->toPlainText(), QStringLiteral("x<MP/>"));
        // The key's release in the text box shows the line afterwards.
        if (!c.escape) {
            EXPECT_EQ(window.statusText(), QStringLiteral("Готово."));
        }
        {
            Answerer answer(std::nullopt, c.last);
            closeIt();
            EXPECT_EQ(answer.messages.size(), 1);
        }
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(readBytes(path), c.file);
    }
}

// The change mark is the document's own: a file whose name holds "*" opens unchanged, gives
// way to a new document and closes without a question.
TEST_F(XmlEditorWindowTest, AFileNameWithAnAsteriskIsNoChange) {
    using namespace xml_editor_window_test;
    const QString path = writeFile(dir, "план*1.xml", "<MP/>");
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + path);
    EXPECT_FALSE(window.изменен());
    {
        Answerer answer(std::nullopt);
        QTest::keyClick(window.textBox(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(answer.messages.isEmpty()) << answer.messages.join(u'\n').toStdString();
    }
    EXPECT_TRUE(window.имяФайла().isEmpty());
    ASSERT_TRUE(window.ОткрытьФайл(path));
    Напечатать(window.textBox(), QStringLiteral("x"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + path + QStringLiteral(" *"));
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Межевой план: ") + path);
    {
        Answerer answer(std::nullopt);
        window.close();
        EXPECT_TRUE(answer.messages.isEmpty()) << answer.messages.join(u'\n').toStdString();
    }
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(readBytes(path), QByteArray("x<MP/>"));
}

TEST_F(XmlEditorWindowTest, TheSharedWindowAsksBeforeANewFileReplacesAChangedOne) {
    using namespace xml_editor_window_test;
    const QString first = writeFile(dir, "a.xml", "<MP/>");
    const QString second = writeFile(dir, "b.xml", "<MP><b/></MP>");
    QWidget owner;
    XmlEditorOpener opener(&owner);
    const Service<РедакторXML>::Scope installed(opener);
    opener.ОткрытьФайл(first);
    XmlEditorWindow* window = opener.sharedWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    Напечатать(window->textBox(), QStringLiteral("z"));
    {
        Answerer answer(std::nullopt, QMessageBox::Cancel);
        opener.ОткрытьФайл(second);
        EXPECT_EQ(answer.messages.size(), 1);
    }
    EXPECT_EQ(window->имяФайла(), QStringLiteral("a.xml"));
    {
        Answerer answer(std::nullopt, QMessageBox::No);
        opener.ОткрытьФайл(second);
        EXPECT_EQ(answer.messages.size(), 1);
    }
    EXPECT_EQ(opener.sharedWindow(), window);
    EXPECT_EQ(window->имяФайла(), QStringLiteral("b.xml"));
    EXPECT_EQ(readBytes(first), QByteArray("<MP/>"));
    // Ctrl+N on an unchanged document empties the window without a question.
    {
        Answerer answer(std::nullopt);
        QTest::keyClick(window->textBox(), Qt::Key_N, Qt::ControlModifier);
        EXPECT_TRUE(answer.messages.isEmpty());
    }
    EXPECT_TRUE(window->textBox()->toPlainText().isEmpty());
    EXPECT_TRUE(window->имяФайла().isEmpty());
}

TEST_F(XmlEditorWindowTest, ADocumentAfterAnEmptyWindowGetsItsCommandsBack) {
    using namespace xml_editor_window_test;
    const QString path = writeFile(dir, "MP.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\"/>\r\n");
    QWidget owner;
    XmlEditorOpener opener(&owner);
    const Service<РедакторXML>::Scope installed(opener);
    opener.Создать();
    XmlEditorWindow* window = opener.sharedWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->простойТекст());
    EXPECT_FALSE(window->action(QStringLiteral("Macro"))->isVisible());
    opener.ОткрытьФайл(path);
    EXPECT_FALSE(window->простойТекст());
    EXPECT_TRUE(window->action(QStringLiteral("Macro"))->isVisible());
    window->close();
}

TEST_F(XmlEditorWindowTest, ZipButtonPacksTheSavedDocument) {
    using namespace xml_editor_window_test;
    const QString path = writeFile(dir, "plan.xml", "<MP Version=\"08\"/>");
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    clickButton(window, QStringLiteral("keyZip"));
    EXPECT_TRUE(QFile::exists(dir.filePath("plan.zip")));
    EXPECT_EQ(window.statusText(), QStringLiteral("Создан ZIP-архив \"plan.zip\"."));
    // Signing is another part of the program: the button says it is not there yet.
    Answerer answer(std::nullopt);
    clickButton(window, QStringLiteral("keySign"));
    EXPECT_EQ(answer.messages,
              QStringList{QStringLiteral("Команда \"Подписать электронный документ\" пока недоступна.")});
}

TEST_F(XmlEditorWindowTest, AProtocolOpensModallyInANewWindowInTextMode) {
    QWidget owner;
    XmlEditorOpener opener(&owner);
    const Service<РедакторXML>::Scope installed(opener);
    QStringList seen;
    modal::Driver watch([&seen](QWidget* up) {
        if (auto* editor = qobject_cast<XmlEditorWindow*>(up)) {
            seen << editor->windowTitle() << editor->textBox()->toPlainText();
            seen << (editor->action(QStringLiteral("Macro"))->isVisible() ? "document" : "text");
            editor->close();
        }
        return false;
    });
    ASSERT_TRUE(ОткрытьРедакторXML(QStringLiteral("Протокол\r\n1. Не заполнено поле"), dir.path(),
                                   QStringLiteral("Протокол ошибок.txt"), true, false, 1));
    EXPECT_EQ(seen, (QStringList{dir.filePath(QStringLiteral("Протокол ошибок.txt")),
                                 QStringLiteral("Протокол\n1. Не заполнено поле"), QStringLiteral("text")}));
    // The shared window stays as it was (none yet).
    EXPECT_EQ(opener.sharedWindow(), nullptr);
}

class XmlEditorCheckTest : public ExportFixture {
protected:
    TemporarySettings settings;
    RealDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(XmlEditorCheckTest, MacroPassesAnExportedPlanAndListsABrokenCopysErrorAtItsLine) {
    using namespace xml_editor_window_test;
    const QByteArray bytes = exportedPlanBytes(*this);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = writeFile(dir, "MP.xml", bytes);
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    clickButton(window, QStringLiteral("Macro"));
    EXPECT_EQ(window.statusText(), QStringLiteral("Документ соответствует схеме MP_v08.xsd."));
    EXPECT_FALSE(window.problemList()->isVisible());

    // An element the schema does not know, typed at the start of the general part's next line.
    const QTextBlock title = window.textBox()->document()->find(QStringLiteral("<GeneralCadastralWorks")).block();
    ASSERT_TRUE(title.isValid());
    QTextCursor cursor(title.next());
    window.textBox()->setTextCursor(cursor);
    Напечатать(window.textBox(), QStringLiteral("<Лишний/>"));
    const int line = title.next().blockNumber() + 1;
    window.textBox()->moveCursor(QTextCursor::Start);
    clickButton(window, QStringLiteral("Macro"));
    EXPECT_TRUE(window.statusText().startsWith(QStringLiteral("Документ не соответствует схеме MP_v08.xsd")))
        << window.statusText().toStdString();
    ASSERT_TRUE(window.problemList()->isVisible());
    QListWidgetItem* first = window.problemList()->item(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("Строка %1").arg(line))) << first->text().toStdString();
    Снимок(&window, QStringLiteral("xml-editor-check"));
    // A double click on the problem (its first press, then the double click) puts the caret on
    // its line.
    const QRect place = window.problemList()->visualItemRect(first);
    QTest::mouseClick(window.problemList()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(window.problemList()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_EQ(window.textBox()->textCursor().blockNumber() + 1, line);

    // Broken markup: the caret goes to where the reading stopped.
    window.textBox()->moveCursor(QTextCursor::End);
    Напечатать(window.textBox(), QStringLiteral("<"));
    clickButton(window, QStringLiteral("Macro"));
    EXPECT_EQ(window.statusText(), QStringLiteral("Документ не является правильно построенным XML."));
    EXPECT_EQ(window.textBox()->textCursor().blockNumber() + 1, window.textBox()->document()->blockCount());
}

// A schema the program cannot write out to the user's cache folder: the check says that one
// cause, with the folder, in the status and as the list's only line; no line of the document is
// blamed.
TEST_F(XmlEditorCheckTest, ASchemaThatCannotBeWrittenOutIsTheOneThingTheCheckSays) {
    using namespace xml_editor_window_test;
    const QByteArray bytes = exportedPlanBytes(*this);
    ASSERT_FALSE(bytes.isEmpty());
    const QString path = writeFile(dir, "MP.xml", bytes);
    const КэшСхемБезЗаписи cache;
    XmlEditorWindow window;
    ASSERT_TRUE(openShown(window, path));
    clickButton(window, QStringLiteral("Macro"));
    const QString said = window.statusText();
    EXPECT_TRUE(said.startsWith(QStringLiteral("Схема электронного документа MP_v08.xsd не загружена: ее файлы не "
                                               "удалось записать в папку \"")))
        << said.toStdString();
    EXPECT_TRUE(said.contains("Подробности: \"" + cache.папка() + "\" не является папкой.")) << said.toStdString();
    ASSERT_TRUE(window.problemList()->isVisible());
    ASSERT_EQ(window.problemList()->count(), 1);
    EXPECT_EQ(window.problemList()->item(0)->text(), said);
    Снимок(&window, QStringLiteral("xml-editor-check-schema-folder"));
}


namespace xml_editor_window_test {

// A file's bytes in UTF-16 of that byte order, with its mark or without.
QByteArray utf16Bytes(const QString& text, QStringConverter::Encoding order, bool mark) {
    QStringEncoder encoder(order, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    return encoder.encode(text);
}

}  // namespace xml_editor_window_test

// XML files that are no plan documents, in the encodings other programs write them, opened and
// saved with Ctrl+S: unchanged, each is written back as it was (UTF-16 with its mark: a file
// without one gets it, as XML wants of UTF-16); with Cyrillic typed, it is written so that an
// XML reader reads the typed text back, and no question mixes encodings: UTF-16 stays UTF-16,
// an ASCII file without a declaration becomes UTF-8, a KOI8-R declaration is written in KOI8-R.
TEST_F(XmlEditorWindowTest, CtrlSKeepsEveryXmlFileReadableInItsEncoding) {
    using namespace xml_editor_window_test;
    const QString text = QStringLiteral("<root><Parcel>7</Parcel><Note>Жук</Note></root>\r\n");
    const QString declared16 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n") + text;
    const QString ascii = QStringLiteral("<root><Parcel>7</Parcel></root>\r\n");
    const QString koi8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"KOI8-R\"?>\r\n<root><Parcel>7</Parcel><Note>Жук</Note></root>\r\n");
    const auto typed = [](QString t) { return t.replace(QStringLiteral(">7<"), QStringLiteral(">Участок 7<")); };
    const auto koi8r = [](const QString& t) {
        QStringEncoder encoder("KOI8-R");
        return QByteArray(encoder.encode(t));
    };
    const struct {
        const char* name;
        QByteArray bytes;       // the file
        QByteArray unchanged;   // the file after Ctrl+S with nothing typed
        QByteArray written;     // the file after "Участок 7" typed and Ctrl+S
    } cases[] = {
        {"UTF-16 LE с меткой", utf16Bytes(declared16, QStringConverter::Utf16LE, true),
         utf16Bytes(declared16, QStringConverter::Utf16LE, true), utf16Bytes(typed(declared16), QStringConverter::Utf16LE, true)},
        {"UTF-16 BE с меткой", utf16Bytes(declared16, QStringConverter::Utf16BE, true),
         utf16Bytes(declared16, QStringConverter::Utf16BE, true), utf16Bytes(typed(declared16), QStringConverter::Utf16BE, true)},
        {"UTF-16 LE без метки", utf16Bytes(text, QStringConverter::Utf16LE, false),
         utf16Bytes(text, QStringConverter::Utf16LE, true), utf16Bytes(typed(text), QStringConverter::Utf16LE, true)},
        {"UTF-16 BE без метки", utf16Bytes(text, QStringConverter::Utf16BE, false),
         utf16Bytes(text, QStringConverter::Utf16BE, true), utf16Bytes(typed(text), QStringConverter::Utf16BE, true)},
        {"ASCII <root> без объявления", ascii.toLatin1(), ascii.toLatin1(), typed(ascii).toUtf8()},
        {"KOI8-R", koi8r(koi8), koi8r(koi8), koi8r(typed(koi8))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool typing : {false, true}) {
            SCOPED_TRACE(typing ? "набрано" : "без изменений");
            const QString path = writeFile(dir, "data.xml", c.bytes);
            XmlEditorWindow window;
            ASSERT_TRUE(openShown(window, path));
            // Shown as its text: no mark, no mojibake.
            EXPECT_TRUE(window.textBox()->toPlainText().startsWith(u'<')) << window.textBox()->toPlainText().toStdString();
            EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Parcel>7</Parcel>")));
            if (!QByteArray(c.name).startsWith("ASCII")) {
                EXPECT_TRUE(window.textBox()->toPlainText().contains(QStringLiteral("<Note>Жук</Note>")));
            }
            window.textBox()->setFocus();
            if (typing) {
                QTextCursor cursor = window.textBox()->document()->find(QStringLiteral(">7<"));
                ASSERT_FALSE(cursor.isNull());
                window.textBox()->setTextCursor(cursor);
                Напечатать(window.textBox(), QStringLiteral(">Участок 7<"));
            }
            ButtonAnswerer answer(QStringLiteral("Отмена"));
            QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(answer.messages, QStringList{}) << "no question";
            const QByteArray saved = readBytes(path);
            EXPECT_EQ(saved, typing ? c.written : c.unchanged);
            EXPECT_EQ(parsedFirstChildText(saved), typing ? QStringLiteral("Участок 7") : QStringLiteral("7"));
        }
    }
}

// A UTF-8 file whose only character beyond ASCII is cut at its very end: the cut shows as
// "\uFFFD" (never as the letter "Р" of Windows-1251), and Ctrl+S refuses to write over it,
// with a UTF-8 declaration or without one.
TEST_F(XmlEditorWindowTest, AnOnlyCharacterCutAtTheEndShowsAsTheCut) {
    using namespace xml_editor_window_test;
    const QByteArray half = QStringLiteral("Ж").toUtf8().left(1);
    const QByteArray cases[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>7</root>\n<!-- " + half,
        "<root>7</root>\n<!-- " + half,
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.left(20).toStdString());
        const QString path = writeFile(dir, "cut.xml", bytes);
        XmlEditorWindow window;
        ASSERT_TRUE(openShown(window, path));
        EXPECT_TRUE(window.textBox()->toPlainText().endsWith(QStringLiteral("<!-- \uFFFD")))
            << window.textBox()->toPlainText().toStdString();
        window.textBox()->setFocus();
        ctrlSRefusedOverReplacedBytes(window, path, bytes);
    }
}

}  // namespace
