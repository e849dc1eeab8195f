// The editor's check of an electronic document and its ZIP archive.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EditorTestFiles.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ZipArchive.h"
#include "support/QtPrinters.h"
#include "xmleditor/DocumentCheck.h"
#include "xmleditor/DocumentZip.h"

namespace {

namespace document_check_test {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace document_check_test

class DocumentCheck : public ExportFixture {};

TEST_F(DocumentCheck, AnExportedPlanPassesAndABrokenCopyIsListedAtItsLine) {
    const QByteArray bytes = exportedPlanBytes(*this);
    ASSERT_FALSE(bytes.isEmpty());
    const ИтогПроверки passed = ПроверитьДокумент(bytes, true, 8);
    EXPECT_TRUE(passed.проверен);
    EXPECT_TRUE(passed.правильный) << passed.итог.toStdString();
    EXPECT_TRUE(passed.проблемы.isEmpty());
    EXPECT_EQ(passed.итог, QStringLiteral("Документ соответствует схеме MP_v08.xsd."));

    // A made-up element at the start of the general part's first child line: invalid, named at
    // its own line.
    QByteArray broken = bytes;
    const qsizetype at = broken.indexOf('\n', broken.indexOf("<GeneralCadastralWorks"));
    ASSERT_GT(at, 0);
    broken.insert(at + 1, "<Лишний/>");
    const int line = int(broken.left(broken.indexOf("<Лишний/>")).count('\n')) + 1;
    const ИтогПроверки failed = ПроверитьДокумент(broken, true, 8);
    EXPECT_TRUE(failed.проверен);
    EXPECT_FALSE(failed.правильный);
    ASSERT_FALSE(failed.проблемы.isEmpty());
    EXPECT_EQ(failed.проблемы.first().строка, line) << failed.проблемы.first().текст.toStdString();
}

TEST(DocumentWellFormedness, TheFirstFaultIsPlacedByLineAndColumn) {
    const QByteArray bytes = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<MP Version=\"08\">\n  <Участок>\n"
                                            "  </Title>\n</MP>\n")
                                 .toUtf8();
    const ИтогПроверки result = ПроверитьДокумент(bytes, true, 8);
    EXPECT_FALSE(result.проверен);
    EXPECT_FALSE(result.правильный);
    ASSERT_EQ(result.проблемы.size(), 1);
    EXPECT_EQ(result.проблемы.first().строка, 4);
    EXPECT_EQ(result.проблемы.first().позиция, 5);
    EXPECT_TRUE(result.проблемы.first().текст.startsWith(QStringLiteral("Строка 4, позиция 5: ")))
        << result.проблемы.first().текст.toStdString();
    EXPECT_EQ(result.итог, QStringLiteral("Документ не является правильно построенным XML."));
    EXPECT_FALSE(ПроверитьДокумент(QByteArray(), true, 8).правильный);
}

TEST(DocumentWellFormedness, AKindWithoutAShippedSchemaSaysSoInOneLine) {
    const ИтогПроверки statement = ПроверитьДокумент("<StatementGKN/>", true, 8);
    EXPECT_FALSE(statement.проверен);
    EXPECT_TRUE(statement.правильный);
    EXPECT_EQ(statement.итог,
              QStringLiteral("Документ построен правильно; схема для его проверки с программой не поставляется."));
    // A plan of a generation without a schema (05) likewise.
    EXPECT_FALSE(ПроверитьДокумент("<STD_MP><eDocument Version=\"05\"/></STD_MP>", true, 8).проверен);
}

TEST(DocumentZipTest, TheDocumentAndItsSignatureGoBesideIt) {
    using namespace document_check_test;
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("План.xml"));
    writeBytes(xml, "<MP/>");
    writeBytes(xml + QStringLiteral(".sig"), "SIGNATURE");
    ScriptedPrompter prompter;
    QString error;
    const QString zip = УпаковатьДокумент(xml, &error);
    EXPECT_EQ(zip, dir.filePath(QStringLiteral("План.zip"))) << error.toStdString();
    auto archive = ZipArchive::open(zip);
    ASSERT_TRUE(archive);
    EXPECT_EQ(archive->entries(), (QStringList{QStringLiteral("План.xml"), QStringLiteral("План.xml.sig")}));
    EXPECT_EQ(archive->read(QStringLiteral("План.xml.sig"), 100).value_or(QByteArray()), QByteArray("SIGNATURE"));

    // The archive exists: No keeps it as it was, Yes replaces it.
    QFile::remove(xml + QStringLiteral(".sig"));
    prompter.answer(Answer::No);
    prompter.answer(Answer::Yes);
    EXPECT_TRUE(УпаковатьДокумент(xml, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(ZipArchive::open(zip)->entries().size(), 2);
    EXPECT_EQ(УпаковатьДокумент(xml, &error), zip);
    EXPECT_EQ(ZipArchive::open(zip)->entries(), QStringList{QStringLiteral("План.xml")});
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown().first().text, QStringLiteral("Файл \"%1\" уже существует. Заменить?").arg(zip));

    EXPECT_TRUE(УпаковатьДокумент(dir.filePath(QStringLiteral("нет.xml")), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// The document's name follows the rule of every entry's name: one Windows refuses is named and
// nothing is written.
TEST(DocumentZipTest, ADocumentWhoseNameAnArchiveCannotHoldIsNotPacked) {
    using namespace document_check_test;
    QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("План|1.xml"));
    writeBytes(xml, "<MP/>");
    ScriptedPrompter prompter;
    QString error;
    EXPECT_TRUE(УпаковатьДокумент(xml, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Файл \"%1\" не может войти в архив под именем \"План|1.xml\": в нем есть знак \"|\".")
                         .arg(xml));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("План|1.zip"))));
}

}  // namespace
