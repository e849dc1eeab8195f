/*
 * Keeps the settings of a text import (separator, three flags, three column numbers) in the
 * settings store, a separate set for each number n, and moves them to and from the form. Загрузить
 * fills the form from the stored set, the other methods adjust its fields, and OK turns the fields
 * back into settings and stores them at once. Stored and typed column numbers go through the same
 * СтолбецИзТекста, so both obey the same range.
 */
#include "coordimport/TextImportForm.h"

#include "app/NumberText.h"
#include "platform/SettingsStore.h"

namespace {

const QString СекцияНастроек = QStringLiteral("User");

// Flag 1 of set 0 has the key "bImTp10". The digits are not separated, so the flag must stay a
// single digit for the keys to remain distinct.
QString КлючФлага(int flag, int n) { return QStringLiteral("bImTp%1%2").arg(flag).arg(n); }

// A flag that was never stored counts as set; a stored value other than "1" counts as cleared.
bool ПрочитатьФлаг(int flag, int n) {
    return SettingsStore::value(СекцияНастроек, КлючФлага(flag, n), QStringLiteral("1")) == QStringLiteral("1");
}

}  // namespace

НастройкиИмпортаТекста НастройкиИмпортаТекста::Прочитать(int n) {
    НастройкиИмпортаТекста s;
    const QString separator =
        SettingsStore::value(СекцияНастроек, QStringLiteral("sImT%1").arg(n), n == 0 ? QStringLiteral(" ") : QStringLiteral("\t"));
    // Only the first character is used, and an empty stored value falls back to a space.
    s.Разделитель = separator.isEmpty() ? QChar(u' ') : separator.at(0);
    s.СОбозначениями = ПрочитатьФлаг(0, n);
    s.ПробелыКакОдин = ПрочитатьФлаг(1, n);
    s.БезНачальныхПробелов = ПрочитатьФлаг(2, n);
    for (int i = 0; i < 3; ++i) {
        // Without stored values the columns are n, n + 1, n + 2: set 0 gets 0, 1, 2 and set 1 gets
        // 1, 2, 3.
        const QString stored =
            SettingsStore::value(СекцияНастроек, QStringLiteral("iImT%1%2").arg(i).arg(n), QString::number(n + i));
        s.Столбцы[static_cast<size_t>(i)] = ФормаИмпортаТекста::СтолбецИзТекста(stored);
    }
    return s;
}

// Looks for the key of column 1 alone, which is enough because Записать writes all the keys of a
// set together.
bool НастройкиИмпортаТекста::Сохранены(int n) {
    return SettingsStore::contains(СекцияНастроек, QStringLiteral("iImT1%1").arg(n));
}

void НастройкиИмпортаТекста::Записать(int n) const {
    SettingsStore::setValue(СекцияНастроек, QStringLiteral("sImT%1").arg(n), QString(Разделитель));
    const bool flags[3] = {СОбозначениями, ПробелыКакОдин, БезНачальныхПробелов};
    for (int flag = 0; flag < 3; ++flag)
        SettingsStore::setValue(СекцияНастроек, КлючФлага(flag, n), flags[flag] ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        SettingsStore::setValue(СекцияНастроек, QStringLiteral("iImT%1%2").arg(i).arg(n),
                                QString::number(Столбцы[static_cast<size_t>(i)]));
}

void ФормаИмпортаТекста::Загрузить(int n) {
    const НастройкиИмпортаТекста s = НастройкиИмпортаТекста::Прочитать(n);
    ВыбратьРазделитель(s.Разделитель);
    СОбозначениями = s.СОбозначениями;
    ПробелыКакОдин = s.ПробелыКакОдин;
    БезНачальныхПробелов = s.БезНачальныхПробелов;
    // Undoes an earlier БезОбозначений, so a reloaded form offers designations again.
    ОбозначенияДоступны = true;
    for (int i = 0; i < 3; ++i)
        Столбцы[static_cast<size_t>(i)] = QString::number(s.Столбцы[static_cast<size_t>(i)]);
}

void ФормаИмпортаТекста::ВыбратьРазделитель(QChar separator) {
    if (separator == u' ') {
        ВидРазделителя = 0;
    } else if (separator == u'\t') {
        ВидРазделителя = 1;
    } else {
        // Символ is set only for this kind; choosing a space or a tab leaves the earlier character
        // in the field.
        ВидРазделителя = 2;
        Символ = QString(separator);
    }
}

void ФормаИмпортаТекста::ВыбратьСтолбцы(const std::array<int, 3>& columns) {
    for (size_t i = 0; i < columns.size(); ++i)
        Столбцы[i] = QString::number(columns[i]);
    // The first column is the designation's, and 0 there means the file has none.
    СОбозначениями = columns[0] > 0;
}

void ФормаИмпортаТекста::БезОбозначений() {
    СОбозначениями = false;
    ОбозначенияДоступны = false;
    Столбцы[0] = QStringLiteral("0");
}

НастройкиИмпортаТекста ФормаИмпортаТекста::OK(int n) const {
    НастройкиИмпортаТекста s;
    if (ВидРазделителя == 1)
        s.Разделитель = u'\t';
    else if (ВидРазделителя == 2 && !Символ.isEmpty())
        s.Разделитель = Символ.at(0);
    else
        s.Разделитель = u' ';
    s.СОбозначениями = СОбозначениями;
    s.ПробелыКакОдин = ПробелыКакОдин;
    s.БезНачальныхПробелов = БезНачальныхПробелов;
    for (int i = 0; i < 3; ++i)
        s.Столбцы[static_cast<size_t>(i)] = СтолбецИзТекста(Столбцы[static_cast<size_t>(i)]);
    s.Записать(n);
    return s;
}

int ФормаИмпортаТекста::СтолбецИзТекста(const QString& text) {
    const double value = ОкруглитьКЧетному(ЧислоТекста(QString(u'0' + text)), 0);
    // The negated test also sends NaN to 0. The upper bound is applied before the cast, so a very
    // large number becomes НаибольшийСтолбец instead of overflowing int.
    if (!(value > 0))
        return 0;
    return value > НаибольшийСтолбец ? НаибольшийСтолбец : static_cast<int>(value);
}
