#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "geometry/DesignationStore.h"
#include "support/QtPrinters.h"

// Designations kept in the store read back as given however many blocks they fill, numbers as
// QString::number writes them; a designation changed later is copied and leaves the others be.
TEST(DesignationStore, KeepsEveryDesignationWholeAcrossItsBlocks) {
    ХранилищеОбозначений store;
    std::vector<QString> kept;
    std::vector<QString> expected;
    const QString longText(70000, u'ж');
    for (int i = 0; i < 300000; ++i) {
        if (i % 3 == 0) {
            kept.push_back(store.Номер(u"н", i));
            expected.push_back("н" + QString::number(i));
        } else if (i == 100001) {
            kept.push_back(store.Добавить(longText));
            expected.push_back(longText);
        } else {
            const QString given = QString("Т-%1 \"а\"").arg(i);
            kept.push_back(store.Добавить(given));
            expected.push_back(given);
        }
    }
    for (const int n : {0, -7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        kept.push_back(store.Номер(QStringView(), n));
        expected.push_back(QString::number(n));
    }
    ASSERT_EQ(kept.size(), expected.size());
    for (size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], expected[i]) << i;
    EXPECT_TRUE(store.Добавить(QString()).isEmpty());

    QString changed = kept[3];
    changed += u'а';
    EXPECT_EQ(changed, "н3а");
    EXPECT_EQ(kept[3], "н3");
    EXPECT_EQ(kept[4], expected[4]);
}
