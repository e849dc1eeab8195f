#include <gtest/gtest.h>

#include "exchange/PackagePaths.h"

// The paths a package's document names against the entries of its archive.
namespace {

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
