#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "exchange/HostilePackages.h"
#include "exchange/PackageCheck.h"
#include "platform/LargeBuffers.h"
#include "platform/ZipArchive.h"
#include "support/QtPrinters.h"

// A package as it lies in the archive folder, checked entry by entry and against its own
// document: what the exchange window, the send panel and the send ask of it.
namespace {

using hostile_packages::архив;
using hostile_packages::документ;
using hostile_packages::Заново;

const QString kНетВАрхиве = QStringLiteral(
    "В документе указан файл \"%1\", которого нет в архиве: выгрузите межевой план в XML заново, подпишите и снова "
    "создайте архив.");
const QString kНеНазван = QStringLiteral(
    "В архиве есть файл \"%1\", которого электронный документ не называет: выгрузите межевой план в XML заново, "
    "подпишите и снова создайте архив.");

// The archive "Участок 5.zip" of a folder of its own holding `bytes`.
class Архив {
public:
    explicit Архив(const QByteArray& bytes) {
        QDir().mkpath(m_dir.path() + "/Архив");
        QFile file(путь());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QString путь() const { return m_dir.path() + "/Архив/Участок 5.zip"; }
    QString план() const { return m_dir.path() + "/Планы/Участок 5.vmr"; }

private:
    QTemporaryDir m_dir;
};

// Every hostile package of the table is refused, its first line naming the entry and what is
// wrong with it, the same whether the check reads the file (the list, the panel) or the bytes read
// to be sent; nothing is compared with a document by names or bytes it should not hold.
TEST(PackageCheck, HostilePackagesAreRefusedEntryByEntry) {
    for (const hostile_packages::Случай& c : hostile_packages::случаи()) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.байты.isEmpty());
        const Архив archive(c.байты);
        const ПроверкаАрхива checked = ПроверитьАрхивПакета(archive.путь(), archive.план());
        ASSERT_TRUE(checked.отказ());
        EXPECT_EQ(checked.отказы.first(), c.первая) << checked.отказы.join('\n').toStdString();
        EXPECT_EQ(checked.вид, c.вид);
        EXPECT_FALSE(checked.причина().isEmpty());
        EXPECT_TRUE(checked.несоответствия.isEmpty()) << checked.несоответствия.join('\n').toStdString();
        const ПроверкаАрхива sent = ПроверитьБайтыПакета(c.байты, archive.путь(), archive.план());
        EXPECT_EQ(sent.отказы, checked.отказы);
        EXPECT_EQ(sent.вид, checked.вид);
    }
    // The same package made as the program makes it goes.
    const Архив sound(hostile_packages::обычныйПакет());
    const ПроверкаАрхива checked = ПроверитьАрхивПакета(sound.путь(), sound.план());
    EXPECT_FALSE(checked.отказ()) << checked.отказы.join('\n').toStdString();
    EXPECT_TRUE(checked.несоответствия.isEmpty());
    EXPECT_EQ(checked.причина(), QString());
}

// What each refusal is called on the send panel (after "Отправить нельзя: "): the cause, not the
// mismatch of files and document.
TEST(PackageCheck, EachRefusalHasItsOwnCause) {
    const struct {
        ОтказПакета вид;
        const char* причина;
    } cases[] = {
        {ОтказПакета::НеАрхив, "файл не открывается как архив ZIP."},
        {ОтказПакета::НеФайл, "в архиве есть ссылка или другая запись, которая не является файлом."},
        {ОтказПакета::Имя, "в архиве есть файл с недопустимым именем."},
        {ОтказПакета::Повтор, "в архиве есть два файла с одним именем."},
        {ОтказПакета::Регистр, "в архиве есть файлы, имена которых различаются только регистром букв."},
        {ОтказПакета::Размер, "в архиве есть файл больше допустимого или не того размера, что записан в архиве."},
        {ОтказПакета::Повреждение, "архив поврежден."},
        {ОтказПакета::НетДокумента, "в архиве нет электронного документа."},
        {ОтказПакета::НесколькоДокументов, "в архиве несколько электронных документов."},
        {ОтказПакета::ДокументНеЧитается, "электронный документ архива не читается как XML."},
    };
    for (const auto& c : cases) {
        ПроверкаАрхива checked;
        checked.вид = c.вид;
        checked.отказы = {"строка"};
        EXPECT_EQ(checked.причина(), QString::fromUtf8(c.причина));
    }
}

// A sound archive is checked against its own document: every path it names is an entry, every
// attachment is named (the signatures and the plan's printed PDFs aside); the mismatches are no
// refusal of the archive (the send asks about them).
TEST(PackageCheck, AnArchiveIsCheckedAgainstItsOwnDocument) {
    const QByteArray pdf = "%PDF-1.4\n";
    const struct {
        const char* name;
        QByteArray bytes;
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
        {"sound, with the folder's own entry as 7-Zip writes one",
         архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf"})}, {"Images/", {}, 040755}, {"Images/Чертеж.pdf", pdf}}),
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
        {"a name the document gives with a blank after it is not the entry's",
         архив({{"Участок 5.xml", документ({"Images/Чертеж.pdf "})}, {"Images/Чертеж.pdf", pdf}}),
         {kНетВАрхиве.arg("Images/Чертеж.pdf "), kНеНазван.arg("Images/Чертеж.pdf")}},
        {"nor one with a blank before it", архив({{"Участок 5.xml", документ({" Чертеж.pdf"})}, {"Чертеж.pdf", pdf}}),
         {kНетВАрхиве.arg(" Чертеж.pdf"), kНеНазван.arg("Чертеж.pdf")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Архив archive(c.bytes);
        const ПроверкаАрхива checked = ПроверитьАрхивПакета(archive.путь(), archive.план());
        EXPECT_FALSE(checked.отказ()) << checked.отказы.join('\n').toStdString();
        EXPECT_EQ(checked.несоответствия, c.lines);
    }
    QTemporaryDir dir;
    EXPECT_FALSE(ПроверитьАрхивПакета(dir.path() + "/нет.zip", dir.path() + "/Участок 5.vmr").отказ())
        << "an archive that is not there: the send says so itself";
}

// An archive made elsewhere is checked as the builder would make it, not trusted by the names its
// document gives: whose document and entries agree on a name the builder never writes (absolute,
// a drive, a backslash, a folder climbing out), in the outer archive of the direct channel or in
// the plan's inside it, is refused.
TEST(PackageCheck, NamesTheBuilderNeverWritesAreRefusedInEitherArchive) {
    const QByteArray pdf = "%PDF-1.4\n";
    const auto badName = [](const QString& entry, const QString& fault) {
        return "В архиве есть файл \"" + entry + "\" с недопустимым именем (" + fault +
               "): такой архив программа не создает; " + Заново;
    };
    const auto named = [&](const QByteArray& entry) { return архив({{"Участок 5.xml", документ({entry})}, {entry, pdf}}); };
    const struct {
        const char* name;
        QByteArray bytes;
        QString line;
    } cases[] = {
        {"an absolute path", named("/home/evil.pdf"), badName("/home/evil.pdf", "это абсолютный путь")},
        {"a drive", named("C:/x.pdf"), badName("C:/x.pdf", "в нем есть знак \":\"")},
        {"a backslash", named("Images\\a.pdf"), badName("Images\\a.pdf", "в нем есть знак \"\\\"")},
        {"a blank at the end", named("Images/Чертеж.pdf "), badName("Images/Чертеж.pdf ", "часть \"Чертеж.pdf \" оканчивается точкой или пробелом")},
        {"a folder entry climbing out", архив({{"Участок 5.xml", документ({})}, {"../Сканы/", {}}}),
         badName("../Сканы/", "в нем есть часть пути \"..\"")},
        {"the outer archive of the direct channel",
         архив({{"Участок 5.zip", архив({{"Участок 5.xml", документ({})}})}, {"..\\Заявление.xml", документ({})}}),
         badName("..\\Заявление.xml", "в нем есть знак \"\\\"")},
        {"the plan's archive inside the outer one",
         архив({{"Участок 5.zip", named("../evil.pdf")}, {"Заявление.xml", документ({})}}),
         badName("../evil.pdf", "в нем есть часть пути \"..\"")},
        {"a link inside the plan's archive",
         архив({{"Участок 5.zip", архив({{"Участок 5.xml", документ({"Images/a.pdf"})}, {"Images/a.pdf", "/etc/passwd", 0120777}})},
                {"Заявление.xml", документ({})}}),
         "В архиве есть запись \"Images/a.pdf\", которая не является обычным файлом (это символьная ссылка): такой "
         "архив программа не создает; " + Заново},
        {"a plan's archive inside that is no archive",
         архив({{"Участок 5.zip", "not a zip"}, {"Заявление.xml", документ({})}}),
         "Архив межевого плана \"Участок 5.zip\" внутри пакета не открывается как архив ZIP: " + Заново},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const Архив archive(c.bytes);
        const ПроверкаАрхива checked = ПроверитьАрхивПакета(archive.путь(), archive.план());
        EXPECT_EQ(checked.отказы, QStringList{c.line});
        EXPECT_TRUE(checked.несоответствия.isEmpty());
    }
}

// Entries each within its limit that unpack together into more than a package may hold (a few
// megabytes of zeros can unpack into gigabytes) are refused by the sizes the archive records,
// before any is inflated.
TEST(PackageCheck, EntriesTogetherLargerThanAPackageAreRefusedUninflated) {
    using namespace zip_patches;
    QByteArray bytes = архив({{"Участок 5.xml", документ({"Images/1.bmp", "Images/2.bmp"})},
                              {"Images/1.bmp", "BM"},
                              {"Images/2.bmp", "BM"}});
    bytes = сРазмером(сРазмером(bytes, "Images/1.bmp", 600u << 20), "Images/2.bmp", 600u << 20);
    // 1200 MB and the document's bytes.
    const Архив archive(bytes);
    const ПроверкаАрхива checked = ПроверитьАрхивПакета(archive.путь(), archive.план());
    EXPECT_EQ(checked.отказы, QStringList{"Файлы архива вместе слишком велики (1201 МБ, а допустимо не больше 1024 МБ) и "
                                          "не проверены: " + Заново});
    EXPECT_EQ(checked.вид, ОтказПакета::Размер);
}

// A document larger than any plan's is refused by the size the archive gives it, before it is
// read: the file it names and the archive lacks is never reached.
TEST(PackageCheck, AnOversizedDocumentIsRefusedByItsSizeUnread) {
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
    const ПроверкаАрхива checked = ПроверитьАрхивПакета(zip, dir.path() + "/Участок 5.vmr");
    EXPECT_EQ(checked.отказы, QStringList{"Электронный документ \"Участок 5.xml\" в архиве слишком велик (101 МБ, а документ "
                                          "межевого плана бывает не больше 100 МБ) и не проверен: " + Заново});
    EXPECT_TRUE(checked.несоответствия.isEmpty());
}

}  // namespace
