#include "address/KladrLocation.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

TEST(KladrLocation, CandidatesInOrder) {
    const QString program = Paths::inDataRoot("kladr.mdb");
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Тессера ФИАС/kladr.mdb";
    const QString field = QDir::currentPath() + "/мой кладр.mdb";
    // Nothing anywhere: the program folder's name, nothing created.
    EXPECT_EQ(ПутьКБазеКладр(field), program);
    EXPECT_FALSE(QFile::exists(field));
    EXPECT_FALSE(QFile::exists(program));
    touch(data);
    EXPECT_EQ(ПутьКБазеКладр(field), data);
    touch(field);
    EXPECT_EQ(ПутьКБазеКладр(field), field);
    EXPECT_EQ(ПутьКБазеКладр(""), data);
    EXPECT_EQ(МестаБазыКладр(field).size(), 4);
    EXPECT_FALSE(ЭтоБазаSQLite(field));
}

}  // namespace
