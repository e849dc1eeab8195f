#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "exchange/PackagePaths.h"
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
