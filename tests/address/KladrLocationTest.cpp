/*
 * Checks where the KLADR database is searched for and how an unusable file is reported. The first
 * two tests create files place by place and ask ПутьКБазеКладр again after each one, so the order
 * of the steps matters: a place filled later has to win over those already filled.
 * KladrSystemFolders swaps XDG_DATA_DIRS for the length of a scope, and the last test writes
 * sample headers over one path.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "address/KladrLocation.h"
#include "platform/Paths.h"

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
    // A non-empty field adds one place: the next test counts 5 for an empty field and two system
    // folders, hence 3 fixed places, or 4 with the field.
    EXPECT_EQ(МестаБазыКладр(field).size(), 4 + СистемныеПапкиДанных().size());
    EXPECT_FALSE(ЭтоБазаSQLite(field));
}

// Sets XDG_DATA_DIRS for one test and gives the old value back.
class KladrSystemFolders {
public:
    // qgetenv gives an empty array both for an unset and for an empty variable, so m_had keeps the
    // two apart. Both are read before the body overwrites the value.
    explicit KladrSystemFolders(const QByteArray& value) : m_old(qgetenv("XDG_DATA_DIRS")), m_had(qEnvironmentVariableIsSet("XDG_DATA_DIRS")) {
        qputenv("XDG_DATA_DIRS", value);
    }
    ~KladrSystemFolders() {
        if (m_had) qputenv("XDG_DATA_DIRS", m_old);
        else qunsetenv("XDG_DATA_DIRS");
    }

private:
    QByteArray m_old;
    bool m_had;
};

TEST(KladrLocation, SystemDataFoldersAreLookedAtBeforeTheProgramFolder) {
    const QString base = QDir::currentPath() + "/системные данные";
    const QString first = base + "/первая", second = base + "/вторая";
    // Five entries go in: first, an empty one, a relative one, second, and first again. The empty,
    // relative and repeated ones drop out, which leaves two.
    const KladrSystemFolders folders((first + "::relative:" + second + ":" + first).toLocal8Bit());
    EXPECT_EQ(СистемныеПапкиДанных(), (QStringList{first, second}));
    const QStringList places = МестаБазыКладр("");
    ASSERT_EQ(places.size(), 5);
    EXPECT_EQ(places[2], first + "/tessera/kladr/kladr.mdb");
    EXPECT_EQ(places[3], second + "/tessera/kladr/kladr.mdb");
    EXPECT_EQ(places[4], Paths::inDataRoot("kladr.mdb"));
    touch(places[3]);
    EXPECT_EQ(ПутьКБазеКладр(""), places[3]);
    touch(places[2]);
    EXPECT_EQ(ПутьКБазеКладр(""), places[2]);
    QDir(base).removeRecursively();
    {
        const KladrSystemFolders none("");
        EXPECT_EQ(СистемныеПапкиДанных(), (QStringList{"/usr/local/share", "/usr/share"}));
    }
}

TEST(KladrLocation, AnEmptyOrForeignFileIsNamedSo) {
    const QString path = QDir::currentPath() + "/проверка кладр.mdb";
    struct FileCase {
        QByteArray content;
        bool access;
        bool refused;
    };
    // The explicit lengths 20 and 16 take in the null bytes, at which a plain C string would end.
    // The SQLite header is not Access and yet gives no reason for refusal.
    const FileCase cases[] = {
        {QByteArray(), false, true},
        {QByteArray("not a database at all"), false, true},
        {QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(100, '\0'), true, false},
        {QByteArray("\0\1\0\0Standard ACE DB\0", 20) + QByteArray(100, '\0'), true, false},
        {QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\0'), false, false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.content.left(19).toHex().toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        EXPECT_EQ(ЭтоБазаAccess(path), c.access);
        EXPECT_EQ(ПричинаНеоткрытияКладр(path),
                  c.refused ? QString("Файл \"%1\" пуст или не является базой данных Access.").arg(path) : QString());
    }
    QFile::remove(path);
    EXPECT_EQ(ПричинаНеоткрытияКладр(path), QString("Файл \"%1\" не найден.").arg(path));
}

}  // namespace
