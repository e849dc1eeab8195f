/*
 * Checks how pipe-separated filter strings become Qt's form, and how a scripted chooser and a
 * recording opener answer for the program's own. Both are reached through fileChooser() and
 * documentOpener(), so constructing the object is what puts it in place. A chooser test queues its
 * answers first, lets the calls use them up in that order and then reads the recorded requests.
 */
#include <gtest/gtest.h>

#include "platform/ScriptedShell.h"
#include "support/QtPrinters.h"

TEST(FileChooser, WindowsFiltersBecomeQtFilters) {
    EXPECT_EQ(filterFromWindowsForm(QStringLiteral("Планы межевания|*.vmr|Все файлы|*.*")),
              QStringLiteral("Планы межевания (*.vmr);;Все файлы (*.*)"));
    // Semicolons inside one entry turn into spaces, because Qt parts the patterns of a filter with
    // spaces and the filters themselves with two semicolons.
    EXPECT_EQ(filterFromWindowsForm(QStringLiteral("Растры (*.jpg;*.bmp)|*.jpg;*.bmp")),
              QStringLiteral("Растры (*.jpg *.bmp)"));
    // Patterns a description states in its own words are shown once.
    EXPECT_EQ(filterFromWindowsForm(QStringLiteral("Сертификаты (*.crt;*.cer;*.pem;*.der;*.p12;*.pfx)|*.crt;*.cer;"
                                                   "*.pem;*.der;*.p12;*.pfx|Все файлы (*.*)|*.*")),
              QStringLiteral("Сертификаты (*.crt *.cer *.pem *.der *.p12 *.pfx);;Все файлы (*.*)"));
    // Other patterns in the description's parentheses are its own words and stay.
    EXPECT_EQ(filterFromWindowsForm(QStringLiteral("Чертежи (только PDF)|*.pdf")), QStringLiteral("Чертежи (только PDF) (*.pdf)"));
    EXPECT_EQ(filterFromWindowsForm(QStringLiteral("XML (*.xml)|*.xml")), QStringLiteral("XML (*.xml)"));
    // QString's comparison treats null and empty alike, so either would pass here.
    EXPECT_EQ(filterFromWindowsForm(QString()), QString());
}

TEST(FileChooser, TheScriptedChooserAnswersInOrderAndCancelsWhenUnscripted) {
    FileChooser* before = &fileChooser();
    {
        ScriptedFileChooser script;
        EXPECT_EQ(&fileChooser(), &script);
        script.choose("/p/План 1.vmr");
        script.cancel();
        script.chooseMany({"/a.txt", "/b.txt"});
        EXPECT_EQ(fileChooser().openFile(QStringLiteral("Открыть"), "/p", "*.vmr"), std::optional<QString>("/p/План 1.vmr"));
        EXPECT_EQ(fileChooser().chooseFolder(QStringLiteral("Выберите папку:"), "/p"), std::nullopt);
        EXPECT_EQ(fileChooser().openFiles("t", "/", ""), std::optional<QStringList>({"/a.txt", "/b.txt"}));
        // Three answers were queued and this is the fourth call, so it finds none left and reports
        // a cancel. It is still recorded, which makes four requests.
        EXPECT_EQ(fileChooser().saveFile("t", "x.vmr", ""), std::nullopt);
        ASSERT_EQ(script.requests().size(), 4);
        EXPECT_EQ(script.requests()[1].kind, ScriptedFileChooser::Kind::Folder);
        EXPECT_EQ(script.requests()[1].title, QStringLiteral("Выберите папку:"));
        // For a save request the suggested file name is what the folder field holds.
        EXPECT_EQ(script.requests()[3].folder, "x.vmr");
    }
    EXPECT_EQ(&fileChooser(), before);
    EXPECT_EQ(fileChooser().openFile("t", "/", ""), std::nullopt);
}

TEST(DocumentOpener, TheRecordingOpenerKeepsWhatItWasAskedToOpen) {
    RecordingDocumentOpener opener;
    EXPECT_TRUE(documentOpener().openDocument("/x/Руководство пользователя.doc"));
    // The flag changes what the call returns, not what is kept: the refused address still appears
    // in the list below.
    opener.accept = false;
    EXPECT_FALSE(documentOpener().openUrl("https://example.org/"));
    EXPECT_EQ(opener.opened(), (QStringList{"/x/Руководство пользователя.doc", "https://example.org/"}));
}
