/*
 * Holds raster records by section and instance and converts them to and from the items of the plan
 * file's record. The table is sparse: a missing address reads as one shared empty record, and a
 * record comes into being when it is first asked for through изменить. Reading checks the whole
 * address before it touches the table, then fills numbers and path and registers the record. Image
 * paths without a folder, or whose file is gone, are looked up under the program folder.
 */
#include <QFileInfo>

#include <cmath>
#include <optional>

#include "plan/SectionRasters.h"

#include "model/SectionTable.h"
#include "platform/Paths.h"
#include "app/NumberText.h"
#include "app/TextHelpers.h"

namespace {

const QString ЗаписьРастраКлюч = QStringLiteral("Растр");

// One static empty record lets запись return a reference for addresses that were never written,
// without adding them to the map.
const РастрРаздела& пустойРастр() {
    static const РастрРаздела растр;
    return растр;
}

// The folder is tested on each call, so the result follows its creation or removal. The file
// itself is not checked here.
QString вПапкеРастров(const QString& имя, const QString& папкаПрограммы) {
    const QString растры = Paths::join(папкаПрограммы, ИменаПапок::Растры);
    if (QFileInfo(растры).isDir())
        return Paths::join(растры, имя);
    return Paths::join(папкаПрограммы, имя);
}

}  // namespace

void СброситьРастр(РастрРаздела& растр) { растр = РастрРаздела(); }

bool ТаблицаРастров::вПределах(int раздел, int экземпляр) {
    return раздел >= 0 && раздел < ЧислоРазделов && экземпляр >= 0 && экземпляр < ЧислоЭкземпляров;
}

const РастрРаздела& ТаблицаРастров::запись(int раздел, int экземпляр) const {
    const auto it = m_записи.find({раздел, экземпляр});
    return it == m_записи.end() ? пустойРастр() : it->second;
}

РастрРаздела* ТаблицаРастров::изменить(int раздел, int экземпляр) {
    if (!вПределах(раздел, экземпляр))
        return nullptr;
    // Asking for the pointer already creates an empty, unregistered entry. Map nodes do not move,
    // so the pointer outlives additions of other records, but not СброситьРастр of this address or
    // очистить.
    return &m_записи[{раздел, экземпляр}];
}

void ТаблицаРастров::записать(int раздел, int экземпляр, const РастрРаздела& растр) {
    if (РастрРаздела* target = изменить(раздел, экземпляр))
        *target = растр;
}

void ТаблицаРастров::СброситьРастр(int раздел, int экземпляр) {
    if (!вПределах(раздел, экземпляр))
        return;
    m_записи.erase({раздел, экземпляр});
}

void ТаблицаРастров::очистить() { m_записи.clear(); }

std::vector<std::pair<int, int>> ТаблицаРастров::зарегистрированные() const {
    std::vector<std::pair<int, int>> result;
    for (const auto& [адрес, растр] : m_записи)
        if (растр.Зарегистрирован)
            result.push_back(адрес);
    return result;
}

// Comparing through запись makes a stored empty record equal to a missing one. Both passes are
// needed: the first cannot see records that exist only in the other table.
bool ТаблицаРастров::operator==(const ТаблицаРастров& other) const {
    for (const auto& [адрес, растр] : m_записи)
        if (other.запись(адрес.first, адрес.second) != растр)
            return false;
    for (const auto& [адрес, растр] : other.m_записи)
        if (запись(адрес.first, адрес.second) != растр)
            return false;
    return true;
}

ТаблицаРастров& РастрыРазделов() {
    static ТаблицаРастров таблица;
    return таблица;
}

ТаблицаРастров& РастрыДругогоПлана() {
    static ТаблицаРастров таблица;
    return таблица;
}

bool ПрочитатьЗаписьРастра(const QStringList& элементы, ТаблицаРастров& таблица, const QString& папкаПрограммы) {
    if (элементы.size() < 3 || элементы[0] != ЗаписьРастраКлюч)
        return false;
    const int раздел = НомерРаздела(элементы[1]);
    if (раздел < 0)
        return false;
    const std::optional<double> номер = ЧислоЦеликом(элементы[2]);
    // Rejects "2.5", negative numbers and 301 or more before the cast below, so the conversion to
    // int stays in range. NaN fails the floor comparison too.
    if (!номер || *номер != std::floor(*номер) || *номер < 0 || *номер >= ТаблицаРастров::ЧислоЭкземпляров)
        return false;
    const int экземпляр = *номер == 0 ? 1 : static_cast<int>(*номер);
    // This call may add an entry, so it follows the checks; a rejected record leaves the table
    // untouched.
    РастрРаздела* растр = таблица.изменить(раздел, экземпляр);
    if (!растр)
        return false;

    // The order is that of items 3 to 16 and must match the array in ЗаписьРастра. For example, i
    // = 6 puts item 9 into ОпорныеX[0].
    double* const поля[14] = {
        &растр->ВысотаРастра,      &растр->ШиринаРастра,      &растр->МинX,          &растр->МаксX,
        &растр->МинY,              &растр->МаксY,             &растр->ОпорныеX[0],   &растр->ОпорныеY[0],
        &растр->ОпорныеСтроки[0],  &растр->ОпорныеСтолбцы[0], &растр->ОпорныеX[1],   &растр->ОпорныеY[1],
        &растр->ОпорныеСтроки[1],  &растр->ОпорныеСтолбцы[1],
    };
    for (int i = 0; i < 14; ++i) {
        if (3 + i >= элементы.size())
            break;
        // A second record for the same address overlays the first: numbers that do not convert
        // keep the earlier values.
        if (const std::optional<double> value = ЧислоЦеликом(элементы[3 + i]))
            *поля[i] = *value;
    }
    if (элементы.size() > 17) {
        QString путь = элементы[17];
        путь = ДекодироватьПереносы(путь);
        // The path equals its own file name only when it has no folder part. Decoding comes first
        // so that the test sees the real path.
        if (!путь.isEmpty() && Paths::fileNameOf(путь).compare(путь, Qt::CaseInsensitive) == 0)
            путь = вПапкеРастров(путь, папкаПрограммы);
        растр->ФайлРастра = путь;
    }
    растр->Зарегистрирован = true;
    return true;
}

QStringList ЗаписьРастра(int раздел, int экземпляр, const РастрРаздела& растр) {
    const double поля[14] = {
        растр.ВысотаРастра,     растр.ШиринаРастра,      растр.МинX,        растр.МаксX,
        растр.МинY,             растр.МаксY,             растр.ОпорныеX[0], растр.ОпорныеY[0],
        растр.ОпорныеСтроки[0], растр.ОпорныеСтолбцы[0], растр.ОпорныеX[1], растр.ОпорныеY[1],
        растр.ОпорныеСтроки[1], растр.ОпорныеСтолбцы[1],
    };
    // Three items here, fourteen numbers and the path make 18, which puts the path at index 17,
    // where the reader expects it.
    QStringList элементы{ЗаписьРастраКлюч, РазделКлюч(раздел), QString::number(экземпляр)};
    for (double value : поля)
        элементы << ТекстЧислаСТочкой(value);
    QString путь = растр.ФайлРастра;
    элементы << КодироватьПереносы(путь);
    return элементы;
}

QString ФайлРастраДляЗагрузки(const QString& путь, const QString& папкаПрограммы) {
    if (путь.isEmpty() || QFileInfo::exists(путь))
        return путь;
    const QString имя = Paths::fileNameOf(путь);
    if (имя.isEmpty())
        return путь;
    // One place is searched: when the "Растры" folder exists, the program folder itself is not
    // tried.
    const QString кандидат = вПапкеРастров(имя, папкаПрограммы);
    return QFileInfo::exists(кандидат) ? кандидат : путь;
}

bool ПрочитатьЗаписьРастра(const QStringList& элементы, ТаблицаРастров& таблица) {
    return ПрочитатьЗаписьРастра(элементы, таблица, Paths::dataRoot());
}

QString ФайлРастраДляЗагрузки(const QString& путь) { return ФайлРастраДляЗагрузки(путь, Paths::dataRoot()); }
