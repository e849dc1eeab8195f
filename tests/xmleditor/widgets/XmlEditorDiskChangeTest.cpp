// The XML editor over a file another program writes while the editor holds it (the plan's XML
// exported again): Ctrl+S asks before writing over the new bytes, and the window says so when
// it is back in use.

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <memory>

#include "../EditorTestFiles.h"
#include "EditorWindowDriving.h"

#include "platform/SettingsStore.h"
#include "support/ActiveWindow.h"
#include "support/DialogDriver.h"
#include "support/FolderThatTakesNoNewFile.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"
#include "xmleditor/widgets/XmlEditorWindow.h"

namespace {

namespace xml_editor_disk_test {

using namespace xml_editor_driving;

const QByteArray kRead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\"><Note>ЛП-17</Note></MP>\r\n";
const QByteArray kExported = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<MP Version=\"08\"><Note>ЛП-18</Note></MP>\r\n";

class XmlEditorDiskChangeTest : public testing::Test {
protected:
    void SetUp() override {
        path = writeEditorFile(dir, QStringLiteral("MP.xml"), kRead);
        ASSERT_TRUE(window.ОткрытьФайл(path));
        window.show();
        active = QTest::qWaitForWindowActive(&window, modal::kAMomentMs);
        window.textBox()->setFocus();
    }
    // Types at the end of the text, as the user does.
    void typeAtEnd(const QString& typed) {
        window.textBox()->moveCursor(QTextCursor::End);
        Напечатать(window.textBox(), typed);
    }

    TemporarySettings settings;
    RealDialogs dialogs;
    QTemporaryDir dir;
    XmlEditorWindow window;
    QString path;
    bool active = false;
};

}  // namespace xml_editor_disk_test

using xml_editor_disk_test::XmlEditorDiskChangeTest;

// Ctrl+S after another program wrote the file: the question names the file and offers three
// ways; «Отмена» (the default) keeps the new bytes, «Открыть с диска» shows them in the editor,
// «Перезаписать» writes the editor's text. A save over a file nobody touched asks nothing.
TEST_F(XmlEditorDiskChangeTest, CtrlSOverAFileChangedOnDiskAsks) {
    using namespace xml_editor_disk_test;
    const QByteArray typed = kRead + QByteArrayLiteral("<!-- правка -->");
    const struct {
        const char* button;
        QByteArray file;
        QByteArray shown;
    } cases[] = {
        {"", kExported, typed},
        {"Отмена", kExported, typed},
        {"Открыть с диска", kExported, kExported},
        {"Перезаписать", typed, typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(window.ОткрытьФайл(writeEditorFile(dir, QStringLiteral("MP.xml"), kRead)));
        typeAtEnd(QStringLiteral("<!-- правка -->"));
        writeEditorFile(dir, QStringLiteral("MP.xml"), kExported);
        ButtonAnswerer answer(QString::fromUtf8(c.button), QStringLiteral("xml-editor-changed-on-disk"));
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answer.messages.size(), 1);
        EXPECT_EQ(answer.messages[0],
                  QStringLiteral("Файл \"MP.xml\" изменен на диске после того, как редактор его открыл или последний "
                                 "раз сохранил: его записала другая программа. Перезаписать файл текстом редактора "
                                 "(изменения, сделанные в файле другой программой, пропадут), открыть файл с диска "
                                 "заново (пропадут изменения, сделанные в редакторе) или не сохранять?"));
        EXPECT_EQ(readEditorFile(path), c.file);
        EXPECT_EQ(window.текстДокумента().toUtf8(), c.shown);
    }
    // Written by the editor itself: the next Ctrl+S asks nothing.
    typeAtEnd(QStringLiteral("<!-- еще -->"));
    ButtonAnswerer none(QStringLiteral("Отмена"));
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(none.messages, QStringList{});
    EXPECT_EQ(readEditorFile(path), kRead + QStringLiteral("<!-- правка --><!-- еще -->").toUtf8());
}

// Back in the editor after another program wrote the file: the window says so once; «Открыть с
// диска» shows the new text; «Оставить текст редактора» keeps the editor's, and Ctrl+S still asks.
TEST_F(XmlEditorDiskChangeTest, TheWindowSaysSoWhenItIsBackInUse) {
    using namespace xml_editor_disk_test;
    NEED_ACTIVE();
    for (const char* button : {"Открыть с диска", "Оставить текст редактора"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(window.ОткрытьФайл(writeEditorFile(dir, QStringLiteral("MP.xml"), kRead)));
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other, modal::kAMomentMs));
        writeEditorFile(dir, QStringLiteral("MP.xml"), kExported);
        auto answer = std::make_unique<ButtonAnswerer>(QString::fromUtf8(button),
                                                       QStringLiteral("xml-editor-changed-on-disk-back"));
        window.activateWindow();
        ASSERT_TRUE(modal::waitFor([&] { return !answer->messages.isEmpty(); })) << "nothing said";
        EXPECT_EQ(answer->messages[0], QStringLiteral("Файл \"MP.xml\" изменен на диске другой программой. Открыть его "
                                                     "заново с диска? Если оставить текст редактора, команда "
                                                     "\"Сохранить\" спросит, перезаписать ли файл."));
        EXPECT_EQ(window.текстДокумента().toUtf8(), QByteArray(button) == "Открыть с диска" ? kExported : kRead);
        // Said once: another return to the window says nothing more.
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other, modal::kAMomentMs));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, modal::kAMomentMs));
        // The window's look at the disk, which its return queued, has run.
        modal::waitForQueued();
        EXPECT_EQ(answer->messages.size(), 1);
        answer.reset();
        if (QByteArray(button) == "Открыть с диска")
            continue;
        ButtonAnswerer save(QStringLiteral("Отмена"));
        QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(save.messages.size(), 1);
        EXPECT_EQ(readEditorFile(path), kExported);
    }
}

// Ctrl+S into a folder that takes no new file: the message says in Russian which file was not
// saved and why, the folder named; the system's own words come after it as «Подробности: …».
// The file keeps its bytes, and the window its change mark.
TEST_F(XmlEditorDiskChangeTest, ASaveTheFolderRefusesSaysWhatAndWhere) {
    using namespace xml_editor_disk_test;
    typeAtEnd(QStringLiteral("<!-- правка -->"));
    const FolderThatTakesNoNewFile locked(dir.path());
    if (!locked.holds())
        GTEST_SKIP() << "the folder still takes new files here (no immutable flag, running with all rights)";
    ButtonAnswerer answer(QStringLiteral("OK"), QStringLiteral("xml-editor-save-refused"));
    QTest::keyClick(window.textBox(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(answer.messages.size(), 1);
    const QString said = answer.messages[0];
    EXPECT_TRUE(said.startsWith(QStringLiteral("Файл \"MP.xml\" не сохранен: папка \"%1\" недоступна для записи")
                                    .arg(QDir::toNativeSeparators(dir.path()))))
        << said.toStdString();
    const qsizetype details = said.indexOf(QStringLiteral(". Подробности: "));
    EXPECT_GT(details, 0) << said.toStdString();
    // The system's words only after the Russian ones.
    for (const char* english : {"permitted", "denied", "Operation", "Permission"}) {
        const qsizetype at = said.indexOf(QString::fromLatin1(english));
        EXPECT_TRUE(at < 0 || at > details) << english;
    }
    EXPECT_EQ(readEditorFile(path), kRead);
    EXPECT_TRUE(window.изменен());
}

}  // namespace
