#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "exchange/PackagePaths.h"
#include "platform/LargeBuffers.h"
#include "platform/ZipArchive.h"

// A package as it lies in the archive folder, checked against its own document: what the
// exchange window, the send panel and the send ask of it.
namespace {

QByteArray документ(const QStringList& named) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><MP><Package>";
    for (const QString& name : named)
        xml += "<AppliedFile Kind=\"01\" Name=\"" + name.toUtf8() + "\"/>";
    return xml + "</Package></MP>";
}

QByteArray архив(const QList<QPair<QString, QByteArray>>& entries) {
    ZipWriter zip;
    for (const auto& [name, bytes] : entries)
        zip.add(name, bytes);
    return zip.bytes().value_or(QByteArray());
}

const QString kНетВАрхиве = QStringLiteral(
    "В документе указан файл \"%1\", которого нет в архиве: выгрузите межевой план в XML заново, подпишите и снова "
    "создайте архив.");
const QString kНеНазван = QStringLiteral(
    "В архиве есть файл \"%1\", которого электронный документ не называет: выгрузите межевой план в XML заново, "
    "подпишите и снова создайте архив.");

TEST(PackagePaths, AnArchiveIsCheckedAgainstItsOwnDocument) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/Планы/Участок 5.vmr";
    const QByteArray pdf = "%PDF-1.4\n";
    const struct {
        const char* name;
        QByteArray bytes;  // the file at "Участок 5.zip"
        QStringList lines;
    } cases[] = {
        {"made before the folder rule: the drawing named bare, held in Images",
         архив({{"Участок 5.xml", документ({"Чертеж.pdf"})}, {"Images/Чертеж.pdf", pdf}}),
         {kНетВАрхиве.arg("Чертеж.pdf"), kНеНазван.arg("Images/Чертеж.pdf")}},
        {"sound, with signatures and the plan's printed PDFs beside",
         архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf"})},
                {"Участок 5.xml.sig", "sig"},
                {"Images/Чертеж.pdf", pdf},
                {"Images/Чертеж.pdf.sig", "sig"},
                {"Images/Участок 5 Титульный лист.pdf", pdf}}),
         {}},
        {"files beside the document (a single point)", архив({{"Участок 5.xml", документ({"Чертеж.pdf"})}, {"Чертеж.pdf", pdf}}),
         {}},
        {"a file the document does not name",
         архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf"})}, {"Images/Чертеж.pdf", pdf}, {"Images/Лишний.pdf", pdf}}),
         {kНеНазван.arg("Images/Лишний.pdf")}},
        {"another plan's printed PDF is no print of this one",
         архив({{"Участок 5.xml", документ({})}, {"Images/Участок 6 Титульный лист.pdf", pdf}}),
         {kНеНазван.arg("Images/Участок 6 Титульный лист.pdf")}},
        {"the plan's archive inside the outer one of the direct channel, the statement beside it",
         архив({{"Участок 5.zip", архив({{"Участок 5.xml", документ({"Чертеж.pdf"})}, {"Images/Чертеж.pdf", pdf}})},
                {"Заявление.xml", документ({"Скан.pdf"})},
                {"Скан.pdf", pdf}}),
         {kНетВАрхиве.arg("Чертеж.pdf"), kНеНазван.arg("Images/Чертеж.pdf")}},
        {"no ZIP file: the send refuses it itself", QByteArray("PK\x03\x04", 4) + "package of the plan", {}},
        {"no document to read", архив({{"Images/Чертеж.pdf", pdf}}), {}},
        {"a document that does not read", архив({{"Участок 5.xml", "<MP><Package>"}, {"Images/Чертеж.pdf", pdf}}), {}},
    };
    const QString zip = dir.path() + "/Архив/Участок 5.zip";
    QDir().mkpath(dir.path() + "/Архив");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(НесоответствиеАрхиваПакета(zip, plan), c.lines);
    }
    EXPECT_EQ(НесоответствиеАрхиваПакета(dir.path() + "/Архив/нет.zip", plan), QStringList());
}

// An archive made elsewhere is checked as the builder would make it, not trusted by the names its
// document gives: whose document and entries agree on a name the builder never writes (climbing
// out, absolute, a drive, a backslash), or that holds two entries of one name but for letter case,
// is no package to send; a name is compared as written, blanks and all.
TEST(PackagePaths, AnArchiveIsCheckedAsTheBuilderWouldMakeIt) {
    QTemporaryDir dir;
    const QString plan = dir.path() + "/Планы/Участок 5.vmr";
    const QByteArray pdf = "%PDF-1.4\n";
    const QString again = QStringLiteral("выгрузите межевой план в XML заново, подпишите и снова создайте архив.");
    const auto badName = [&again](const QString& entry, const QString& fault) {
        return "В архиве есть файл \"" + entry + "\" с недопустимым именем (" + fault +
               "): такой архив программа не создает; " + again;
    };
    const auto named = [&](const QString& entry) {
        return архив({{"Участок 5.xml", документ({entry})}, {entry, pdf}});
    };
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"climbing out of the archive", named("../evil.pdf"), {badName("../evil.pdf", "в нем есть часть пути \"..\"")}},
        {"an absolute path", named("/home/evil.pdf"), {badName("/home/evil.pdf", "это абсолютный путь")}},
        {"a drive", named("C:/x.pdf"), {badName("C:/x.pdf", "в нем есть знак \":\"")}},
        {"a backslash", named("Images\\a.pdf"), {badName("Images\\a.pdf", "в нем есть знак \"\\\"")}},
        {"a folder entry climbing out",
         архив({{"Участок 5.xml", документ({})}, {"../Сканы/", {}}}),
         {badName("../Сканы/", "в нем есть часть пути \"..\"")}},
        {"two entries of one name but for letter case, both named",
         архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf", "Images/ЧЕРТЕЖ.pdf"})},
                {"Images/Чертеж.pdf", pdf},
                {"Images/ЧЕРТЕЖ.pdf", pdf}}),
         {"В архиве есть файлы \"Images/Чертеж.pdf\" и \"Images/ЧЕРТЕЖ.pdf\", имена которых различаются только "
          "регистром букв: при распаковке они станут одним файлом; " + again}},
        {"the outer archive of the direct channel is checked too",
         архив({{"Участок 5.zip", архив({{"Участок 5.xml", документ({})}})}, {"..\\Заявление.xml", документ({})}}),
         {badName("..\\Заявление.xml", "в нем есть знак \"\\\"")}},
        {"the plan's archive inside the outer one too",
         архив({{"Участок 5.zip", named("../evil.pdf")}, {"Заявление.xml", документ({})}}),
         {badName("../evil.pdf", "в нем есть часть пути \"..\"")}},
        {"a name the document gives with a blank after it is not the entry's",
         архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf "})}, {"Images/Чертеж.pdf", pdf}}),
         {kНетВАрхиве.arg("Images/Чертеж.pdf "), kНеНазван.arg("Images/Чертеж.pdf")}},
        {"nor one with a blank before it",
         архив({{"Участок 5.xml", документ({" Чертеж.pdf"})}, {"Чертеж.pdf", pdf}}),
         {kНетВАрхиве.arg(" Чертеж.pdf"), kНеНазван.arg("Чертеж.pdf")}},
    };
    const QString zip = dir.path() + "/Архив/Участок 5.zip";
    QDir().mkpath(dir.path() + "/Архив");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        QFile file(zip);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(НесоответствиеАрхиваПакета(zip, plan), c.lines);
    }
}

// A document larger than any plan's is refused by the size the archive gives it, before it is
// read: the file it names and the archive lacks is never reached.
TEST(PackagePaths, AnOversizedDocumentIsRefusedByItsSizeUnread) {
    QTemporaryDir dir;
    // The document, filled once in a buffer on huge pages where there are (its pages are many).
    const QByteArray head = документ({"Чертеж.pdf"});
    const qsizetype end = head.indexOf("</MP>");
    QByteArray huge(end + НаибольшийДокументПакета + 16, Qt::Uninitialized);
    ПредпочестьБольшиеСтраницы(huge.data(), static_cast<size_t>(huge.size()));
    huge.resize(0);
    huge.append(head.left(end)).append("<!--").append(НаибольшийДокументПакета, ' ').append("--></MP>");
    ZipWriter writer;
    writer.add("Участок 5.xml", huge, true);
    const QString zip = dir.path() + "/Участок 5.zip";
    ASSERT_TRUE(writer.write(zip));
    const QStringList lines = НесоответствиеАрхиваПакета(zip, dir.path() + "/Участок 5.vmr");
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "Электронный документ \"Участок 5.xml\" в архиве слишком велик (101 МБ, а документ "
                        "межевого плана бывает не больше 100 МБ) и не проверен: выгрузите межевой план в XML заново, "
                        "подпишите и снова создайте архив.");
}

// The plan's and the scheme's lines name each its own folder field: the scheme's is on
// «Содержание», never the plan's on «XML».
TEST(PackagePaths, APathTheArchiveLacksNamesTheFieldOfItsOwnDocument) {
    for (const bool scheme : {false, true}) {
        SCOPED_TRACE(scheme ? "scheme" : "plan");
        const ПроверкаПутей проверка{.названные = {"Схемы/a.pdf"},
                                     .записи = {"План.xml", "Images/a.pdf"},
                                     .вложения = {},
                                     .папка = "Images",
                                     .поле = ПолеПапкиВложений(scheme),
                                     .таблица = {},
                                     .документ = scheme ? "схему ЗУ на КПТ" : "межевой план",
                                     .изАрхива = false};
        const QStringList lines = НесовпаденияПутей(проверка);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0], QString("В документе указан файл \"Схемы/a.pdf\", которого нет в архиве. Приложенные файлы "
                                    "кладутся в папку «Images» (") +
                                (scheme ? "поле «Имя вложенной папки в ZIP-архиве схемы на КПТ» закладки «Содержание»"
                                        : "поле «Имя вложенной папки в ZIP-архиве» закладки «XML»") +
                                "): выгрузите " + (scheme ? "схему ЗУ на КПТ" : "межевой план") +
                                " в XML заново, подпишите и снова создайте архив.");
    }
}

}  // namespace
