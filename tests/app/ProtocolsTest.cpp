/*
 * Checks the protocol files: which file and heading each mode gets, how entries are worded and
 * numbered, and what happens to characters Windows-1251 lacks. A mode protocol is begun by a start
 * call, which writes the heading and zeroes the global error and warning counters, and grows by
 * entry calls. An operation protocol has no mode: its lines are gathered and take the place of the
 * old file when it is finished. Each test works in a temporary data root, and the files are read
 * back as bytes so that line ends and encoding are checked too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <utility>

#include "app/Globals.h"
#include "app/Protocols.h"
#include "platform/CodePage.h"
#include "support/QtPrinters.h"

namespace {

// The data root is shared by the whole process, so it is saved before each test and put back after
// it; otherwise later tests would work in a folder that is already deleted.
class ProtocolTest : public testing::Test {
protected:
    void SetUp() override {
        m_previous = Paths::dataRoot();
        Paths::setDataRoot(m_folder.path());
        for (const char* sub : {"Архив", "xml", "Экспорт"})
            QDir(m_folder.path()).mkpath(QString::fromUtf8(sub));
    }
    void TearDown() override { Paths::setDataRoot(m_previous); }

    // The file's bytes, decoded from Windows-1251; CR LF checked on the way.
    static QString contents(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<missing>");
        QByteArray bytes = file.readAll();
        // Equal counts mean no line feed stands without its carriage return. The file is opened
        // without text mode, which would hide the difference.
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends in CR LF";
        return CodePage::decode(bytes);
    }

    // The mode goes by reference because a start with mode 0 may choose one from the flags and
    // hand it back.
    bool start(int& mode, const QString& title = {}, bool xml = false, bool save = false, bool signature = false) {
        return ЗаписатьПротокол(true, {}, 0, 0, false, xml, title, save, signature, mode);
    }
    // The mode is a copy here, so whatever the call does to it does not reach the test.
    bool entry(int mode, const QString& text, int form, int kind, const QString& title = {}) {
        return ЗаписатьПротокол(false, text, form, kind, false, false, title, false, false, mode);
    }

    // A fresh folder for each test, deleted with its contents when the fixture is destroyed, after
    // the data root has been put back.
    QTemporaryDir m_folder;
    QString m_previous;
};

// The second line of nearly every protocol, with the version as text; it has to follow the
// program's version.
const QString Signed = QStringLiteral("(сформировано программой \"Тессера: Межевой план\", версия 7.7.4)");

}  // namespace

TEST_F(ProtocolTest, EveryModeHasItsFileAndHeading) {
    struct Case {
        int mode;
        QString file;
        QString heading;
    };
    // Details that are easy to lose: mode 1 has a space before its line end, mode 2 writes the
    // program's name without quotes and takes no title, and mode 9 shares the file and heading of
    // mode 5.
    const Case cases[] = {
        {1, QStringLiteral("Архив/Протокол электронной подписи.txt"),
         QStringLiteral("Протокол электронной подписи \r\n") + Signed},
        {2, QStringLiteral("xml/Протокол ошибок.txt"),
         QStringLiteral("Ошибки и предупреждения при XML-выгрузке:\r\n"
                        "(сформировано программой Тессера: Межевой план, версия 7.7.4)")},
        {3, QStringLiteral("Протокол ошибок.txt"),
         QStringLiteral("Ошибки и предупреждения при сохранении сведений \"Межевой план\"\r\n") + Signed},
        {4, QStringLiteral("Экспорт/Протокол PDF.txt"),
         QStringLiteral("Протокол преобразования печатных документов в формат pdf\r\n") + Signed},
        {5, QStringLiteral("Архив/Протокол формирования ZIP.txt"),
         QStringLiteral("Протокол формирования ZIP-архива \"Межевой план\"\r\n") + Signed},
        {9, QStringLiteral("Архив/Протокол формирования ZIP.txt"),
         QStringLiteral("Протокол формирования ZIP-архива \"Межевой план\"\r\n") + Signed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        int mode = c.mode;
        EXPECT_TRUE(start(mode, QStringLiteral("Межевой план")));
        EXPECT_EQ(ФайлПротокола(c.mode), m_folder.filePath(c.file));
        // The first CR LF ends the heading, the second makes the empty line before the entries.
        EXPECT_EQ(contents(m_folder.filePath(c.file)), c.heading + QStringLiteral("\r\n\r\n"));
    }
}

TEST_F(ProtocolTest, ErrorsAndWarningsAreNumberedApart) {
    int mode = 3;
    start(mode, QStringLiteral("Сведения о ЗУ"));
    // The form chooses the words around the text, the kind chooses the prefix and the counter. A
    // kind of -1 with a ready message counts as a warning, so the last two entries are warnings 1
    // and 2 although two errors came before them.
    entry(mode, QStringLiteral("Площадь"), ПротоколНеЗаполненоПоле, ПротоколОшибка);
    entry(mode, QStringLiteral("Координаты"), ПротоколТаблица, ПротоколОшибка);
    entry(mode, QStringLiteral("Проверьте площадь"), ПротоколГотовоеСообщение, -1);
    entry(mode, QStringLiteral("Готово"), ПротоколГотовоеСообщение, ПротоколПредупреждение);
    EXPECT_EQ(ЧислоОшибок, 2);
    EXPECT_EQ(ЧислоПредупреждений, 2);
    EXPECT_EQ(contents(ФайлПротокола(3)),
              QStringLiteral("Ошибки и предупреждения при сохранении сведений \"Сведения о ЗУ\"\r\n") + Signed +
                  QStringLiteral("\r\n\r\n"
                                 "Ошибка: 1. Не заполнено обязательное поле Площадь.\r\n"
                                 "Ошибка: 2. Некорректно заполнена таблица Координаты.\r\n"
                                 "Предупреждение: 1. Проверьте площадь.\r\n"
                                 "Предупреждение: 2. Готово.\r\n"));

    // A second start empties the file and resets the counters.
    start(mode, QStringLiteral("Сведения о ЗУ"));
    EXPECT_EQ(ЧислоОшибок, 0);
    EXPECT_EQ(ЧислоПредупреждений, 0);
    // Three line ends are the two heading lines and the empty one, so no old entry is left.
    EXPECT_EQ(contents(ФайлПротокола(3)).count(QStringLiteral("\r\n")), 3);
}

TEST_F(ProtocolTest, ReadyMessagesOfSignatureAndPdfAreNumberedInAll) {
    int mode = 4;
    start(mode);
    entry(mode, "a", ПротоколНеЗаполненоПоле, ПротоколОшибка);
    entry(mode, "b", ПротоколГотовоеСообщение, ПротоколПредупреждение);
    // Runs of line breaks inside the message shrink to one, and a ready message in this mode gets
    // neither a prefix nor a closing full stop.
    entry(mode, QStringLiteral("Файл не преобразован:\r\n\r\nplan.doc\n\nпричина"), ПротоколГотовоеСообщение,
          ПротоколОшибка);
    const QStringList lines = contents(ФайлПротокола(4)).split(QStringLiteral("\r\n"));
    // The number is the sum of both counters: one error, then a warning gives 2, then another
    // error gives 3. Skipping three lines passes the heading, and the last empty string comes from
    // the final line end.
    EXPECT_EQ(lines.mid(3), (QStringList{QStringLiteral("Ошибка: 1. Не заполнено обязательное поле a."), "2. b",
                                         QStringLiteral("3. Файл не преобразован:"), "plan.doc",
                                         QStringLiteral("причина"), ""}));
}

TEST_F(ProtocolTest, TheModeIsChosenFromTheFlags) {
    struct Case {
        bool xml, save, signature;
        int mode;
        QString file;
    };
    // The signature flag wins over the other two, then XML over saving. With no flag set the mode
    // stays 0 and the entry goes to the ZIP protocol's file.
    const Case cases[] = {
        {false, false, false, 0, QStringLiteral("Архив/Протокол формирования ZIP.txt")},
        {true, true, true, 1, QStringLiteral("Архив/Протокол электронной подписи.txt")},
        {false, true, true, 1, QStringLiteral("Архив/Протокол электронной подписи.txt")},
        {true, true, false, 2, QStringLiteral("xml/Протокол ошибок.txt")},
        {false, true, false, 3, QStringLiteral("Протокол ошибок.txt")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Removed first, so that finding the file afterwards proves this very call wrote it; two
        // rows share one file.
        QFile::remove(m_folder.filePath(c.file));
        int mode = 0;
        start(mode, "t", c.xml, c.save, c.signature);
        EXPECT_EQ(mode, c.mode);
        EXPECT_TRUE(QFile::exists(m_folder.filePath(c.file)));
    }
    // A mode given is kept whatever the flags say.
    int mode = 4;
    start(mode, "t", true, true, true);
    EXPECT_EQ(mode, 4);
}

TEST_F(ProtocolTest, AnEntryWithoutItsFileCreatesItWithTheHeadingSoNothingIsLost) {
    // The folder goes as well as the file, so the entry has to create both.
    QDir(m_folder.filePath(QStringLiteral("Архив"))).removeRecursively();
    int mode = 5;
    // The counter is global and no start call resets it here, so a value left by an earlier test
    // would change the number.
    ЧислоОшибок = 0;
    EXPECT_TRUE(entry(mode, QStringLiteral("Нет файла"), ПротоколГотовоеСообщение, ПротоколОшибка,
                      QStringLiteral("Пакет 1")));
    EXPECT_EQ(ЧислоОшибок, 1);
    EXPECT_EQ(contents(ФайлПротокола(5)),
              QStringLiteral("Протокол формирования ZIP-архива \"Пакет 1\"\r\n") + Signed +
                  QStringLiteral("\r\n\r\nОшибка: 1. Нет файла.\r\n"));
}

TEST_F(ProtocolTest, ACharacterOutsideTheCodePageIsReportedAndTheEntryKept) {
    int mode = 3;
    start(mode, "t");
    QString error;
    // The result is false although the entry is written: it reports that the text was altered, not
    // that it was lost.
    EXPECT_FALSE(ЗаписатьПротокол(false, QStringLiteral("Поле 😀"), ПротоколГотовоеСообщение, 0, false, false, "t",
                                  false, false, mode, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("нельзя записать в кодировке Windows-1251"))) << error.toStdString();
    EXPECT_TRUE(contents(ФайлПротокола(3)).endsWith(QStringLiteral("Ошибка: 1. Поле <U+1F600>.\r\n")));
}

// The protocol of an operation: the title, the program's line, an empty line and the lines,
// each written once in Windows-1251, a character the code page lacks as its code (a pair of
// surrogates as one code), a lone line feed as CR LF.
TEST_F(ProtocolTest, AnOperationProtocolKeepsEveryLineWithTheCharactersTheCodePageLacksAsCodes) {
    QString error;
    const QString path = ЗаписатьПротоколОперации(QStringLiteral("Протокол открытия.txt"), QStringLiteral("Заголовок"),
                                                  {QStringLiteral("Строка 1 пропущена: \"a\",\"б\""),
                                                   QStringLiteral("Поле 😀 и ā, № 5 — €"), QString(),
                                                   QStringLiteral("две\nстроки"), QStringLiteral("😀")},
                                                  &error);
    EXPECT_EQ(path, m_folder.filePath(QStringLiteral("Протокол открытия.txt"))) << error.toStdString();
    // The characters in the code page, such as № and €, stay as they are. An empty string still
    // makes a line of its own.
    EXPECT_EQ(contents(path), QStringLiteral("Заголовок\r\n") + Signed +
                                  QStringLiteral("\r\n\r\nСтрока 1 пропущена: \"a\",\"б\"\r\n"
                                                 "Поле <U+1F600> и <U+0101>, № 5 — €\r\n\r\nдве\r\nстроки\r\n"
                                                 "<U+1F600>\r\n"));
}

// A long protocol goes to its file piece by piece as its lines come: the bytes are those of the
// protocol written whole (every character the code page holds as the code page's converter
// gives it, ASCII and the letters by the plain rule, the others through the converter, a
// character it lacks as its code), and until the end the previous protocol stays whole.
TEST_F(ProtocolTest, ALongOperationProtocolIsWrittenInPiecesAsWrittenWhole) {
    // Every character of the basic plane the code page holds, in lines of 64.
    QStringList lines;
    QString line;
    for (char32_t c = 1; c < 0x10000; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        // CR and LF are in the code page but would split the lines, and half a surrogate pair is
        // no character by itself.
        if (ch.isSurrogate() || c == u'\n' || c == u'\r' || !CodePage::canEncode(QStringView(&ch, 1)))
            continue;
        line += ch;
        if (line.size() == 64)
            lines << std::exchange(line, QString());
    }
    lines << line;
    // Marks where the code page lines end; it serves only to label a failure.
    const qsizetype encodable = lines.size();
    // Then the lines a damaged plan gives, past the size of one piece.
    for (int i = 1; i <= 12000; ++i)
        lines << QStringLiteral("Строка %1 пропущена: \"ОбразуемыеУчастки\",\"1\",\"ОУТочкиЗемУч\",\"x%1\",\"ОУТИмя\",\"н1\"").arg(i);
    lines << QStringLiteral("Ёлка № 5 😀 ā");

    const QString name = QStringLiteral("Протокол открытия.txt");
    const QString path = m_folder.filePath(name);
    {
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous\r\n");
    }
    ПротоколОперации protocol(name, QStringLiteral("Заголовок"));
    for (const QString& l : lines)
        protocol.Добавить(l);
    // Has to be read before the protocol is finished, since finishing replaces this content.
    EXPECT_EQ(contents(path), QStringLiteral("previous\r\n")) << "the previous protocol stays until the end";
    QString error;
    ASSERT_EQ(protocol.Завершить(&error), path) << error.toStdString();

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Guards the test itself: a short result would say little about writing in pieces.
    EXPECT_GT(bytes.size(), 512 * 1024);
    QByteArray expected = *CodePage::encode(QStringLiteral("Заголовок\r\n") + Signed + QStringLiteral("\r\n\r\n"));
    for (qsizetype i = 0; i < lines.size() - 1; ++i)
        expected += *CodePage::encode(lines[i]) + "\r\n";
    // The last line is built apart, with the codes already in place, because encoding the original
    // characters would give no value to dereference.
    expected += *CodePage::encode(QStringLiteral("Ёлка № 5 <U+1F600> <U+0101>\r\n"));
    ASSERT_EQ(bytes.size(), expected.size());
    // The first differing line, when any, is named.
    const QList<QByteArray> got = bytes.split('\n');
    const QList<QByteArray> want = expected.split('\n');
    // The three heading lines come first in the file, hence i - 3 when telling whether a line
    // belongs to the code page block.
    for (qsizetype i = 0; i < want.size(); ++i)
        ASSERT_EQ(got.value(i), want[i]) << "line " << i << (i - 3 < encodable ? " (code page)" : "");

    // The same lines written at once give the same file.
    EXPECT_EQ(ЗаписатьПротоколОперации(name, QStringLiteral("Заголовок"), lines, &error), path);
    QFile again(path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // Compared as a plain condition, so a failure does not print both files of over half a
    // megabyte.
    EXPECT_TRUE(again.readAll() == expected);
}

// A protocol that cannot take its place says why, and the path is empty.
TEST_F(ProtocolTest, AnOperationProtocolThatCannotBeWrittenSaysWhy) {
    const QString name = QStringLiteral("Протокол открытия.txt");
    ASSERT_TRUE(QDir(m_folder.path()).mkpath(name));  // a folder stands in the protocol's place
    ПротоколОперации protocol(name, QStringLiteral("Заголовок"));
    // Enough lines for a long protocol; a failure on the way must still reach the caller through
    // the final call.
    for (int i = 0; i < 20000; ++i)
        protocol.Добавить(QStringLiteral("Строка %1 пропущена").arg(i));
    QString error;
    EXPECT_EQ(protocol.Завершить(&error), QString());
    EXPECT_TRUE(error.startsWith(QStringLiteral("Не удается записать файл \"%1\"").arg(m_folder.filePath(name))))
        << error.toStdString();
    // The failed attempt must leave what stood in that place untouched.
    EXPECT_TRUE(QFileInfo(m_folder.filePath(name)).isDir());
}
