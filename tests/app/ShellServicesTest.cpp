/*
 * Checks the shell-level helpers against real files in temporary folders and against scripted
 * objects that answer for the folder chooser, the message box and the desktop's document opener.
 * The copy-numbering and manual tests create empty files and then ask which name is picked, so the
 * files on disk at the moment of a call are its real input. The manual tests also redirect the
 * program's data root, which is process-wide state, through a guard object that puts it back. A
 * scripted object has to exist before the call it observes and is read afterwards for what was
 * shown or opened.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/Globals.h"
#include "app/ShellServices.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedShell.h"
#include "support/QtPrinters.h"

namespace {

// ASSERT_TRUE returns from this helper alone: a file that cannot be created is reported, but the
// calling test runs on. The files stay empty because their names are what the tests depend on.
void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Puts the program folder into a temporary folder for the test's lifetime.
class ProgramFolder {
public:
    // The previous root is read in the initialiser list, before the body replaces it; reading it
    // later would save the temporary folder as the value to restore.
    ProgramFolder() : m_previous(Paths::dataRoot()) { Paths::setDataRoot(m_folder.path()); }
    // Runs before the members are destroyed, so the root no longer names the folder when
    // QTemporaryDir deletes it. This also holds when a failed ASSERT leaves the test early.
    ~ProgramFolder() { Paths::setDataRoot(m_previous); }
    QString path() const { return m_folder.path(); }
    QString file(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
};

}  // namespace

TEST(CopyNumbering, NumberOfACopy) {
    struct Case {
        QString path;
        int number;
    };
    // The rows with 2.5 and 3.5 belong together: rounding halves up would turn 2.5 into 3, and
    // cutting the fraction off would turn 3.5 into 3.
    const Case cases[] = {
        {QStringLiteral("/x/Раздел (12).doc"), 12},
        {QStringLiteral("/x/Раздел.doc"), 0},
        {QStringLiteral("/x/Раздел ().doc"), 0},
        {QStringLiteral("/x/Раздел (2) .doc"), 2},      // the base name is trimmed
        {QStringLiteral("/x/Раздел ( 7 ).doc"), 7},     // so is the number
        {QStringLiteral("/x/Раздел (3a).doc"), 3},      // a non-digit ends the number
        {QStringLiteral("/x/Раздел (копия).doc"), 0},
        {QStringLiteral("/x/Раздел (2.5).doc"), 2},     // rounded half to even
        {QStringLiteral("/x/Раздел (3.5).doc"), 4},
        {QStringLiteral("/x/Раздел 12).doc"), 0},       // no "("
        {QStringLiteral("/x/(1) Раздел.doc"), 0},       // must end in ")"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(НомерКопии(c.path), c.number);
    }
}

// The path goes in by reference. The result tells whether a matching file exists, and the path is
// rewritten to the copy with the highest number.
TEST(CopyNumbering, TheNextCopyIsTheOneWithTheHighestNumber) {
    QTemporaryDir dir;
    const QString stem = dir.path() + QStringLiteral("/Раздел");
    QString path = stem + ".doc";
    EXPECT_FALSE(СледующийНомерКопии(path));  // nothing there
    EXPECT_EQ(path, stem + ".doc");

    touch(stem + ".doc");
    EXPECT_TRUE(СледующийНомерКопии(path));  // only the file itself
    EXPECT_EQ(path, stem + ".doc");

    touch(stem + " (2).doc");
    touch(stem + " (3).DOC");            // the extension in another case counts
    touch(stem + " (9).txt");            // another extension does not
    touch(stem + "ы (8).doc");            // another name does not
    touch(stem + " 7.doc");              // nor a number without parentheses
    touch(dir.path() + QStringLiteral("/раздел (5).doc"));  // the name's case is ignored
    // Starts again from the plain name, so that the expected path cannot be left over from an
    // earlier call.
    path = stem + ".doc";
    EXPECT_TRUE(СледующийНомерКопии(path));
    // The plain file, 2, 3 and 5 take part, while 9, 8 and 7 do not, so 5 is the highest. The
    // expected path keeps the capital letter of the name passed in, not the small one of the file
    // that carries the 5.
    EXPECT_EQ(path, stem + " (5).doc");
}

TEST(PlanFileName, AppendsTheExtensionAndGivesTheBaseName) {
    struct Case {
        QString name;
        QString after;
        QString result;
    };
    // The extension is compared without regard to case and is left as typed when present. Any
    // other ending belongs to the name, so ".txt" stays in the base name too. An empty name stays
    // empty and does not become a bare ".VMR".
    const Case cases[] = {
        {QStringLiteral("/home/u/Планы/План 1"), QStringLiteral("/home/u/Планы/План 1.VMR"), QStringLiteral("План 1")},
        {QStringLiteral("План 1.vmr"), QStringLiteral("План 1.vmr"), QStringLiteral("План 1")},
        {QStringLiteral("План 1.VmR"), QStringLiteral("План 1.VmR"), QStringLiteral("План 1")},
        {QStringLiteral("План 1.txt"), QStringLiteral("План 1.txt.VMR"), QStringLiteral("План 1.txt")},
        {QString(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The call may append to its argument, so it gets a copy, which is compared afterwards.
        QString name = c.name;
        EXPECT_EQ(ИмяФайлаПлана(name, true), c.result);
        EXPECT_EQ(name, c.after);
    }
}

// The cut is at the last point, so "a.tar.gz" loses only ".gz". A point with nothing after it
// starts no extension and stays.
TEST(PlanFileName, NameWithoutExtension) {
    EXPECT_EQ(GetFileNameWithoutExtension("a.tar.gz"), "a.tar");
    EXPECT_EQ(GetFileNameWithoutExtension("name."), "name.");
    EXPECT_EQ(GetFileNameWithoutExtension("name"), "name");
    EXPECT_EQ(GetFileNameWithoutExtension("/a.b/c"), "/a");  // the whole text is searched
}

TEST(ShellServices, TextFromUtf8) {
    EXPECT_EQ(ИзUTF8(QByteArray()), QString());
    EXPECT_EQ(ИзUTF8(QStringLiteral("Участок №5").toUtf8()), QStringLiteral("Участок №5"));
    // The byte order mark is decoded and kept as the first character, so a comparison with the
    // start of such a text has to allow for it. The literal is split because "a" and "b" are
    // hexadecimal digits and would otherwise be read into the last escape.
    const QString withMark = ИзUTF8(QByteArray("\xEF\xBB\xBF") + "ab");
    EXPECT_EQ(withMark, QString(QChar(0xFEFF)) + "ab");
}

TEST(ShellServices, ChoosingAFolderSetsTheCancelFlag) {
    ScriptedFileChooser chooser;
    // The answers are used up in order: the first call is cancelled, the second gets the folder.
    chooser.cancel();
    chooser.choose("/home/u/Импорт");
    EXPECT_EQ(ВыбратьПапку("/home/u"), QString());
    // Both flags are true after a cancelled call, and ПапкаВыбрана is false after a choice. Code
    // reading it has to take true as cancelled.
    EXPECT_TRUE(ПапкаВыбрана);
    EXPECT_TRUE(ВыборПапкиОтменен);
    EXPECT_EQ(ВыбратьПапку("/home/u"), "/home/u/Импорт");
    EXPECT_FALSE(ПапкаВыбрана);
    // Holds the folder the dialog started from, not the one chosen.
    EXPECT_EQ(НачальнаяПапкаВыбора, "/home/u");
    ASSERT_EQ(chooser.requests().size(), 2);
    EXPECT_EQ(chooser.requests()[0].title, QStringLiteral("Выберите папку:"));
    EXPECT_EQ(chooser.requests()[0].folder, "/home/u");
}

TEST(ShellServices, SpecialFolders) {
    EXPECT_EQ(ПапкаСистемы(5), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // Empty text is a possible result, to be handled before a path is built from it.
    EXPECT_EQ(ПапкаСистемы(26), QString());
}

TEST(Manual, TheManualOfTheGeneration) {
    ProgramFolder folder;
    // The plain name comes back even though the folder is empty, so a result does not prove that
    // the file exists.
    EXPECT_EQ(ИмяФайлаРуководства(4), QStringLiteral("Руководство пользователя.doc"));
    touch(folder.file(QStringLiteral("Руководство пользователя 08.doc")));
    touch(folder.file(QStringLiteral("Руководство пользователя 04.doc")));
    EXPECT_EQ(ИмяФайлаРуководства(8), QStringLiteral("Руководство пользователя 08.doc"));
    EXPECT_EQ(ИмяФайлаРуководства(4), QStringLiteral("Руководство пользователя 04.doc"));
    EXPECT_EQ(ИмяФайлаРуководства(2), QStringLiteral("Руководство пользователя.doc"));
    touch(folder.file(QStringLiteral("Руководство пользователя 05.doc")));
    // The same argument gave the "08" file a moment ago: the folder is looked at on each call, and
    // the new file changes the answer.
    EXPECT_EQ(ИмяФайлаРуководства(8), QStringLiteral("Руководство пользователя 05.doc"));  // "05" wins for 6 and 8
    EXPECT_EQ(ИмяФайлаРуководства(6), QStringLiteral("Руководство пользователя 05.doc"));
    EXPECT_EQ(ИмяФайлаРуководства(4), QStringLiteral("Руководство пользователя 04.doc"));
    EXPECT_EQ(ИмяФайлаРуководства(3), QStringLiteral("Руководство пользователя.doc"));
}

TEST(Manual, OpensTheManualOrSaysWhereItShouldBe) {
    ProgramFolder folder;
    ScriptedPrompter script;
    RecordingDocumentOpener opener;
    opener.chapters = false;  // a program without its own manual window
    ОткрытьРуководство(4);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Руководство пользователя не найдено. Оно должно находиться в папке программы: ") +
                  folder.path() +
                  QStringLiteral(" в файле: \"Руководство пользователя.doc\" или \"Руководство пользователя.odt\"."));
    EXPECT_FALSE(script.shown()[0].text.contains(QStringLiteral("Пуск")));
    EXPECT_TRUE(opener.opened().isEmpty());

    // Only the document the build writes: it opens.
    touch(folder.file(QStringLiteral("Руководство пользователя.odt")));
    // Only the message record is cleared. The opener's list keeps growing, which is why a later
    // check looks at its last entry.
    script.clear();
    ОткрытьРуководство(8);
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(opener.opened(), QStringList{folder.file(QStringLiteral("Руководство пользователя.odt"))});

    touch(folder.file(QStringLiteral("Руководство пользователя.doc")));
    script.clear();
    ОткрытьРуководство(4);
    EXPECT_TRUE(script.shown().isEmpty());
    // The .doc wins over the .odt.
    EXPECT_EQ(opener.opened().last(), folder.file(QStringLiteral("Руководство пользователя.doc")));

    // With chapters off as well, neither the desktop nor an own window can show the manual, so a
    // message is all that remains. The record was just found empty, so the one message counted
    // below comes from this call.
    opener.accept = false;  // the desktop could not open it
    ОткрытьРуководство(2);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].icon, MessageIcon::None);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("Не удается открыть Руководство пользователя: ") +
                                                  folder.file(QStringLiteral("Руководство пользователя.doc"))));
}

// Where the desktop cannot show the manual's file, the manual opens from its start in the
// program's own window, the status line saying why.
TEST(Manual, FallsBackToTheProgramsOwnManualWindow) {
    ProgramFolder folder;
    ScriptedPrompter script;
    RecordingStatusSink status;
    RecordingDocumentOpener opener;
    // Only accept is turned off; chapters keeps its default, which lets the program's own window
    // take over.
    opener.accept = false;
    touch(folder.file(QStringLiteral("Руководство пользователя.doc")));
    ОткрытьРуководство(8);
    EXPECT_TRUE(script.shown().isEmpty()) << script.texts().join('\n').toStdString();
    // The refused file is recorded as well, which shows that the desktop is tried first.
    EXPECT_EQ(opener.opened(), (QStringList{folder.file(QStringLiteral("Руководство пользователя.doc")), "manual:#"}));
    EXPECT_EQ(status.texts(),
              QStringList{"Не удается открыть файл руководства пользователя; руководство открыто в окне программы."});
}

TEST(ShellServices, RunAndWaitPassesTheArgumentsAndTheExitCode) {
    const QString printf = QStandardPaths::findExecutable("printf");
    // printf repeats its format for each remaining argument, so each one ends in a bar and the
    // bars show where the arguments were divided. A shell in between would strip the quotes and
    // expand $PATH.
    ProcessResult result = ВыполнитьИЖдать(printf, {"%s|", QStringLiteral("a \"b\" 'c'"), "$PATH"});
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(QString::fromUtf8(result.output), QStringLiteral("a \"b\" 'c'|$PATH|"));
    EXPECT_EQ(ВыполнитьИЖдать(QStandardPaths::findExecutable("false"), {}).exitCode, 1);
}
