#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "exchange/ExchangeSampleLog.h"
#include "exchange/PackageList.h"
#include "exchange/PlanTree.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ZipArchive.h"
#include "support/QtPrinters.h"

namespace package_list_test {

QStringList тексты(const СписокПакетов& list) {
    QStringList texts;
    for (const ЗаписьПакета& e : list.записи)
        texts << e.ключ + u'|' + e.текст + u'|' + QString::number(e.картинка) + (e.жирный ? QStringLiteral("|bold") : QString());
    return texts;
}

class PackageList : public testing::Test {
protected:
    // One plan record (index 0) holding `children`.
    void план(const QString& children, const QString& attributes = {}) {
        журнал.записи(QStringLiteral("<vmrfiles path=\"/p/План.vmr\" date_change=\"01.02.2015 09:08:07\"") + attributes + u'>' +
                      children + QStringLiteral("</vmrfiles>"));
    }
    ОбразецЖурналаОбмена журнал;
    ScriptedPrompter prompter;
};

}  // namespace package_list_test

using package_list_test::PackageList;

TEST_F(PackageList, PackagesAreListedWithTheirStatusPictures) {
    using namespace package_list_test;
    план("<send id=\"5\"><zip filezip=\"/a/y.zip\" status=\"Y\"/><zip/><zip filezip=\"\"/><zip filezip=\"/a/n.zip\" status=\"N\" new=\"1\"/>"
         "<zip filezip=\"/a/w.zip\" status=\"W\"/><zip filezip=\"/a/low.zip\" status=\"y\"/></send>");
    const СписокПакетов list = ПоказатьФайлы("0k", {});
    // The packages without a file are gone; the positions close up.
    EXPECT_EQ(тексты(list), (QStringList{"0k send 0|y.zip|28", "0k send 1|n.zip|29|bold", "0k send 2|w.zip|27", "0k send 3|low.zip|17"}));
    EXPECT_EQ(list.выбрать, 0);
    EXPECT_EQ(ОбразецЖурналаОбмена::документ().select_nodes("//zip").size(), 4u);
    // A group lists nothing.
    EXPECT_TRUE(ПоказатьФайлы("send", {}).записи.isEmpty());
    EXPECT_TRUE(ПоказатьФайлы("7k", {}).записи.isEmpty());
}

TEST_F(PackageList, AnEmptyFileIsTheOneEntryWithoutAPackage) {
    план("<file/>");
    СписокПакетов list = ПоказатьФайлы("0k", {});
    ASSERT_EQ(list.записи.size(), 1);
    EXPECT_EQ(list.записи[0].текст, "ZIP-архив не сформирован");
    EXPECT_EQ(list.записи[0].тег, "ZIP-архив не сформирован");
    EXPECT_EQ(list.записи[0].ключ, "0k file 0");
    const СведенияПакета details = ПоказатьПакет(list, 0);
    EXPECT_EQ(details.заголовок, "ZIP-архив не сформирован");
    EXPECT_EQ(details.поля["filename"], "");
    EXPECT_EQ(details.поля["zippath"], "");
    EXPECT_EQ(details.поля["status"], "Не отправлено.");
    EXPECT_EQ(details.поля["vmrname"], "План.vmr");
    EXPECT_EQ(details.поля["vmrpath"], "/p");
    EXPECT_EQ(details.поля["date_change"], "01.02.2015 09:08:07");
    EXPECT_EQ(details.результат, "");
    EXPECT_FALSE(details.изменено);
}

// A formed package with a mark (made despite a document that does not match the plan) keeps
// its mark in the list and says in its details not to send it, and why; one without stays as it
// was.
TEST_F(PackageList, AFormedPackageWithAMarkSaysNotToSendIt) {
    using namespace package_list_test;
    for (const bool marked : {true, false}) {
        SCOPED_TRACE(marked);
        план(marked ? "<file warning=\"Электронный документ &quot;a.xml&quot; не совпадает с межевым планом.\">/a/a.zip</file>"
                    : "<file>/a/a.zip</file>");
        СписокПакетов list = ПоказатьФайлы("0k", "/a/a.zip");
        EXPECT_EQ(тексты(list), QStringList{"0k file 0|a.zip|" + QString::number(marked ? КартинкаПредупреждения : 17)});
        EXPECT_EQ(list.выбрать, 0);
        const СведенияПакета details = ПоказатьПакет(list, 0);
        EXPECT_EQ(details.поля["status"], marked ? "Не отправлено. Отправлять не следует: см. комментарий." : "Не отправлено.");
        EXPECT_EQ(details.поля["textst"],
                  marked ? "Электронный документ \"a.xml\" не совпадает с межевым планом." : "");
        EXPECT_EQ(details.результат, "/a/a.zip");
    }
}

TEST_F(PackageList, TheZipReferenceChoosesTheEntry) {
    using namespace package_list_test;
    план("<send id=\"17\"><zip filezip=\"/a/one.zip\"/><zip filezip=\"/a/two.zip\"/></send>"
         "<send id=\"18\"><zip filezip=\"/a/two.zip\"/></send>");
    const struct {
        const char* findZip;
        int chosen;
    } cases[] = {
        {"/a/one.zip|17", 0}, {"/a/one.zip|18", 0 /* no match: the first */}, {"/a/two.zip|17", 1}, {"/a/two.zip|18", 2},
        {"/a/two.zip|", 2 /* the later one */}, {"/a/two.zip", 2}, {"/a/one.zip", 0}, {"/A/ONE.ZIP", 0}, {"/a/TWO.zip", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.findZip);
        EXPECT_EQ(ПоказатьФайлы("0k", QString::fromUtf8(c.findZip)).выбрать, c.chosen);
    }
    // A formed package is chosen by its path too.
    план("<send><zip filezip=\"/a/one.zip\"/></send><file>/a/new.zip</file>");
    EXPECT_EQ(ПоказатьФайлы("0k", "/a/new.zip").выбрать, 1);
}

TEST_F(PackageList, ASecondContainerShowsItsOwnPackages) {
    план("<send id=\"1\"><zip filezip=\"/a/first.zip\" num=\"1\"/></send><send id=\"2\"><zip filezip=\"/a/second.zip\" num=\"2\"/></send>");
    СписокПакетов list = ПоказатьФайлы("0k", {});
    ASSERT_EQ(list.записи.size(), 2);
    EXPECT_EQ(list.записи[1].ключ, "0k send 0");
    const СведенияПакета details = ПоказатьПакет(list, 1);
    EXPECT_EQ(details.поля["num"], "2");
    EXPECT_EQ(details.поля["filename"], "second.zip");
    EXPECT_EQ(details.результат, "Y|/a/second.zip");
}

TEST_F(PackageList, DetailsOfAPackage) {
    план("<send><zip filezip=\"/a/b/p.zip\" num=\"77-1\" status=\"W\" date_o=\"02.03.2015 10:20:30\" datet=\"02.03.2015 10:20:30\""
         " sec=\"45\" sert=\"CN=Инженер\" textst=\"Принято\" typereq=\"Y\"/>"
         "<zip filezip=\"/a/b/q.zip\" typereq=\" \" datet=\"не дата\" sec=\"45\"/>"
         "<zip filezip=\"/a/b/r.zip\" typereq=\"доп\" datet=\"2015-03-02 10:20:30\" sec=\"4x\"/>"
         "<zip filezip=\"/a/b/s.zip\" typereq=\"N\" datet=\"02.03.2015\"/></send>");
    СписокПакетов list = ПоказатьФайлы("0k", {});
    СведенияПакета d = ПоказатьПакет(list, 0);
    EXPECT_EQ(d.заголовок, "p.zip - Постановка на учет ЗУ");
    EXPECT_EQ(d.поля["filename"], "p.zip");
    EXPECT_EQ(d.поля["zippath"], "/a/b");
    EXPECT_EQ(d.поля["num"], "77-1");
    EXPECT_EQ(d.поля["status"], "Обрабатывается.");
    EXPECT_EQ(d.поля["date_o"], "02.03.2015 10:20:30");
    EXPECT_EQ(d.поля["datet"], "02.03.2015 10:20:30.45");
    EXPECT_EQ(d.поля["sert"], "CN=Инженер");
    EXPECT_EQ(d.поля["textst"], "Принято");
    EXPECT_EQ(d.результат, "Y|/a/b/p.zip");
    d = ПоказатьПакет(list, 1);
    EXPECT_EQ(d.заголовок, "q.zip");
    EXPECT_EQ(d.поля["datet"], "");  // an unreadable date leaves its box empty
    EXPECT_EQ(d.результат, "/a/b/q.zip");
    d = ПоказатьПакет(list, 2);
    EXPECT_EQ(d.заголовок, "r.zip Представление дополнительных документов");
    EXPECT_EQ(d.поля["datet"], "02.03.2015 10:20:30.4");  // the leading number of "sec"
    d = ПоказатьПакет(list, 3);
    EXPECT_EQ(d.заголовок, "s.zip - Изменение ЗУ");
    EXPECT_EQ(d.поля["datet"], "02.03.2015 00:00:00");
}

TEST_F(PackageList, ViewingTheLastBoldPackageClearsThePlansNews) {
    план("<send><zip filezip=\"/a/1.zip\" new=\"1\"/><zip filezip=\"/a/2.zip\" new=\"1\"/></send>", " new=\"1\"");
    СписокПакетов list = ПоказатьФайлы("0k", {});
    СведенияПакета d = ПоказатьПакет(list, 0);
    EXPECT_TRUE(d.изменено);
    EXPECT_FALSE(d.новостиПланаСняты);
    EXPECT_FALSE(list.записи[0].жирный);
    EXPECT_TRUE(list.записи[1].жирный);
    // The log was saved: a fresh load sees the first package without news, the plan still new.
    ЖурналОбмена::общий().сбросить();
    СписокПакетов again = ПоказатьФайлы("0k", {});
    EXPECT_FALSE(again.записи[0].жирный);
    EXPECT_TRUE(ОбразецЖурналаОбмена::текст().contains("vmrfiles path=\"/p/План.vmr\" date_change=\"01.02.2015 09:08:07\" new=\"1\""));
    d = ПоказатьПакет(again, 1);
    EXPECT_TRUE(d.новостиПланаСняты);
    EXPECT_FALSE(ОбразецЖурналаОбмена::текст().contains("new="));
    // Viewed again: nothing changes.
    d = ПоказатьПакет(again, 1);
    EXPECT_FALSE(d.изменено);
}

TEST_F(PackageList, ReceivedDocumentsAreToldApartByTheirPosition) {
    QString packages;
    for (int i = 0; i < 12; ++i)
        packages += QStringLiteral("<zip filezip=\"/a/%1.zip\"><receipt sname=\"Уведомление\" snum=\"%1\" sdate=\"01.01.2016 00:00:00\" "
                                   "sfile=\"/r/%1.pdf\"/><receipt/><receipt sname=\"Выписка\" sfile=\"/r/v%1.pdf\"/></zip>")
                        .arg(i);
    план("<send>" + packages + "</send>");
    const СписокПакетов list = ПоказатьФайлы("0k", {});
    ASSERT_EQ(list.записи.size(), 12);
    // The joined key of package 1's first document is package 11's key; the positions tell them apart.
    EXPECT_EQ(list.записи[1].полученные[0].ключ, list.записи[11].ключ);
    const ПолученныйДокумент& first = list.записи[11].полученные[0];
    EXPECT_EQ(first.текст, "Уведомление № 11 от 01.01.2016 00:00:00");
    EXPECT_EQ(first.тег, "/r/11.pdf");
    EXPECT_EQ(first.позиция, 0);
    ASSERT_EQ(list.записи[11].полученные.size(), 2);  // the empty receipt has no entry
    EXPECT_EQ(list.записи[11].полученные[1].текст, "Выписка");
    EXPECT_EQ(list.записи[11].полученные[1].позиция, 2);
}

TEST_F(PackageList, PortalDatesAreRead) {
    const struct {
        const char* text;
        const char* date;
        int fraction;
        const char* rest;
    } cases[] = {
        {"2015-03-02T10:20:30.123+03:00", "02.03.2015 10:20:30", 123, "10:20:30"},
        {"2015-03-02T10:20:30", "02.03.2015 10:20:30", 0, "10:20:30"},
        {"2015-03-02T10:20:30-05:00", "02.03.2015 10:20:30", 0, "10:20:30"},
        {"2015-03-02 10:20:30", "01.01.1900 00:00:00", 0, nullptr},
        {"2015-03-02T25:20:30.7", "01.01.1900 00:00:00", 7, "25:20:30"},
        {"", "01.01.1900 00:00:00", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        int fraction = -1;
        const QDateTime date = РазобратьДату(text, fraction);
        EXPECT_EQ(date.toString("dd.MM.yyyy HH:mm:ss"), QString::fromUtf8(c.date));
        EXPECT_EQ(fraction, c.fraction);
        if (c.rest) {
            EXPECT_EQ(text, QString::fromUtf8(c.rest));
        }
    }
}

// A package not yet sent, formed ("file") or queued ("plan"), whose archive does not match its
// own document (as the build before the folder rule made some) is listed with the warning
// picture, its status says not to send it and its comment why; a sent one is listed as it
// stands, and a sound archive plain.
TEST_F(PackageList, APackageNotYetSentIsCheckedAgainstItsOwnDocument) {
    using namespace package_list_test;
    QTemporaryDir dir;
    const auto архив = [&dir](const char* name, const char* named) {
        ZipWriter zip;
        zip.add("План.xml", QByteArray("<MP><AppliedFile Kind=\"01\" Name=\"") + named + "\"/></MP>");
        zip.add("Images/Чертеж.pdf", "%PDF-1.4\n");
        const QString path = dir.path() + u'/' + QString::fromUtf8(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(zip.bytes().value_or(QByteArray()));
        return path;
    };
    const QString old = архив("old.zip", "Чертеж.pdf"), sound = архив("sound.zip", "Images/Чертеж.pdf");
    план("<file>" + old + "</file><plan><zip filezip=\"" + old + "\"/><zip filezip=\"" + sound + "\"/></plan>" +
         "<send><zip filezip=\"" + old + "\" status=\"Y\"/></send>");
    СписокПакетов list = ПоказатьФайлы("0k", {});
    EXPECT_EQ(тексты(list), (QStringList{"0k file 0|old.zip|30", "0k plan 0|old.zip|30", "0k plan 1|sound.zip|17",
                                         "0k send 0|old.zip|28"}));
    for (const int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(list.записи[i].предупреждение.startsWith(
            "В документе указан файл \"Чертеж.pdf\", которого нет в архиве: выгрузите межевой план в XML заново"))
            << list.записи[i].предупреждение.toStdString();
        const СведенияПакета details = ПоказатьПакет(list, i);
        EXPECT_EQ(details.поля["status"], "Не отправлено. Отправлять не следует: см. комментарий.");
        EXPECT_EQ(details.поля["textst"], list.записи[i].предупреждение);
    }
    EXPECT_EQ(ПоказатьПакет(list, 2).поля["status"], "Не отправлено.");
    EXPECT_EQ(ПоказатьПакет(list, 3).поля["status"], "Успешно.");
}
