/*
 * Reads confirmed engineers from a text file into a combo and adds new ones to the file. загрузить
 * splits each line at "'", converts older person lines, filters by letter and item count, and
 * keeps m_записи in step with the codes given to the combo entries. добавить touches only the
 * file, so a loaded list gets a new record at the next загрузить.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "records/EngineerList.h"

#include "app/ComboState.h"
#include "app/TextHelpers.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

QString СписокИнженеров::путь() { return Paths::userDataFolder() + QStringLiteral("/cadastral.txt"); }

QStringList СписокИнженеров::преобразоватьСтарую(QStringList э) {
    if (э.size() == 14) {
        э.append(э.takeAt(6));
    } else if (э.size() == 12 || э.size() == 13) {
        // Padding comes before the move, so a 12-item line ends with old item 5 as item 13, after
        // the two empty ones, and passes the count test in загрузить.
        while (э.size() < 14)
            э.append(QString());
        э.append(э.takeAt(5));
    }
    return э;
}

QString СписокИнженеров::текстПункта(const QString& строка, const QStringList& э, int фильтр) {
    QString текст;
    if (фильтр == 1) {
        for (int i = 2; i <= 4; ++i) {
            const QString часть = э.value(i);
            if (часть.isEmpty())
                continue;
            if (!текст.isEmpty())
                текст += u' ';
            текст += часть;
        }
    } else {
        текст = э.value(2);
    }
    if (текст.isEmpty()) {
        // Starts past the letter and its separator, so item 1 is left out too: "Ю'7''АБВ" has an
        // empty item 2, the search finds index 3, and the text is made from "''АБВ".
        const qsizetype начало = строка.indexOf(u'\'', 2);
        if (начало >= 0) {
            QString хвост = строка.mid(начало);
            хвост.replace(u'\'', u' ');
            текст = ОчиститьТекстЯчейки(хвост, false);
        }
    }
    return текст;
}

void СписокИнженеров::загрузить(СостояниеКомбо& комбо, int фильтр) {
    m_записи.clear();
    if (!QFileInfo::exists(путь()))
        return;
    QString весь = TextFile::readAll(путь()).value_or(QString());
    ОчиститьТекстЯчейки(весь, false);
    if (весь.isEmpty())
        return;
    const QStringList строки = весь.split(QStringLiteral("\r\n"));
    for (QString строка : строки) {
        QString проба = строка;
        ОчиститьТекстЯчейки(проба, false);
        // Drops lines of separators alone, and the empty piece after a final line end.
        if (проба.remove(u'\'').isEmpty())
            continue;
        QStringList э = строка.split(u'\'');
        if (фильтр == 1) {
            э = преобразоватьСтарую(э);
            // The converted form lives only in записи(); the file keeps its line as it was.
            строка = э.join(u'\'');
        }
        const QString буква = э.value(0).toUpper();
        const qsizetype n = э.size();
        const bool принята = (фильтр == 1 && (n == 11 || n == 14 || n == 15) && буква == u"Ф")
                             || (фильтр == 2 && (n == 12 || n == 13) && буква == u"Ю");
        if (!принята)
            continue;
        m_записи.append(строка);
        // The size after appending is the code, so the first entry gets 1.
        комбо.добавить(текстПункта(строка, э, фильтр), static_cast<qint32>(m_записи.size()));
    }
}

bool СписокИнженеров::добавить(const QString& запись, int версияXML, QString* error) {
    QString текст = запись;
    ОчиститьТекстЯчейки(текст, false);
    if (QString(текст).remove(u'\'').isEmpty())
        return true;
    // The extra "'" adds an empty last item: 14 items become 15, a count преобразоватьСтарую
    // leaves alone. The duplicate test below compares the line with it.
    if (версияXML >= 6)
        текст += u'\'';
    const QString файл = путь();
    QDir().mkpath(QFileInfo(файл).absolutePath());
    if (!QFileInfo::exists(файл)) {
        QFile новый(файл);
        // Created with owner-only access before any personal data is written.
        if (!новый.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (error)
                *error = новый.errorString();
            return false;
        }
    }
    const std::optional<QStringList> строки = TextFile::readLines(файл, error);
    if (!строки)
        return false;
    if (строки->contains(текст))
        return true;
    QStringList все = *строки;
    все.append(текст);
    if (!TextFile::writeLines(файл, все, error))
        return false;
    // Set again because an atomic rewrite can put a new file in the old one's place.
    QFile::setPermissions(файл, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}
