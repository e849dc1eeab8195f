/*
 * Passes calls of the PlanDescriptions interface on to global functions, nearly all of them under
 * the same name as the member. Nothing is cached in between: a getter returns what the global
 * tables hold at that moment, and a setter changes those tables for their other readers too. The
 * only conversions are those of the field height, which is text in the tables and a number in the
 * interface.
 */
#include "plan/CurrentDescriptions.h"

#include "model/DescriptionTables.h"
#include "model/TableSettings.h"
#include "model/XmlVersion.h"
#include "platform/Paths.h"

int CurrentDescriptions::fieldCount() const { return ЧислоЗакладок(); }
// The leading :: picks the global function. Without it the name would find the member itself, and
// the call would recurse without end.
int CurrentDescriptions::НачалоРаздела(int s) const { return ::НачалоРаздела(s); }
QString CurrentDescriptions::ЗаклРаздел(int d) const { return ::ЗаклРаздел(d); }
QString CurrentDescriptions::ЗаклИмя(int d) const { return ::ЗаклИмя(d); }
QString CurrentDescriptions::ЗаклНадпись(int d) const { return ::ЗаклНадпись(d); }
QString CurrentDescriptions::ЗаклПодсказка(int d) const { return ::ЗаклПодсказка(d); }
QString CurrentDescriptions::ЗаклВид(int d) const { return ::ЗаклВид(d); }
QString CurrentDescriptions::ЗаклРазмер(int d) const { return ::ЗаклРазмер(d); }
void CurrentDescriptions::УстановитьЗаклРазмер(int d, const QString& size) { ::УстановитьЗаклРазмер(d, size); }
// toFloat gives 0 for text that is not a number, so an empty height reads as 0.
float CurrentDescriptions::ЗаклВысота(int d) const { return ::ЗаклВысота(d).toFloat(); }
// QString::number keeps six significant digits, so 1234.567 is stored as "1234.57". It writes a
// decimal point whatever the locale, which is the form toFloat reads back.
void CurrentDescriptions::УстановитьЗаклВысота(int d, float height) {
    ::УстановитьЗаклВысота(d, QString::number(height));
}
QString CurrentDescriptions::ЗаклВыделение(int d) const { return ::ЗаклВыделение(d); }
QString CurrentDescriptions::ЗаклРежим(int d) const { return ::ЗаклРежим(d); }
QString CurrentDescriptions::ЗаклСПодобъектами(int d) const { return ::ЗаклСПодобъектами(d); }
QString CurrentDescriptions::ЗаклМаксДлина(int d) const { return ::ЗаклМаксДлина(d); }
QString CurrentDescriptions::ЗаклСправочник(int d) const { return ::ЗаклСправочник(d); }
QString CurrentDescriptions::ЗаклРезерв(int d) const { return ::ЗаклРезерв(d); }

int CurrentDescriptions::columnCount() const { return ЧислоГраф(); }
QString CurrentDescriptions::ГрафТаблица(int c) const { return ::ГрафТаблица(c); }
QString CurrentDescriptions::ГрафИмя(int c) const { return ::ГрафИмя(c); }
QString CurrentDescriptions::ГрафНадпись(int c) const { return ::ГрафНадпись(c); }
QString CurrentDescriptions::ГрафШирина(int c) const { return ::ГрафШирина(c); }
void CurrentDescriptions::УстановитьГрафШирина(int c, const QString& percent) { ::УстановитьГрафШирина(c, percent); }
QString CurrentDescriptions::ГрафШиринаИсходная(int c) const { return ::ГрафШиринаИсходная(c); }
QString CurrentDescriptions::ГрафРедактор(int c) const { return ::ГрафРедактор(c); }
QString CurrentDescriptions::ГрафФормат(int c) const { return ::ГрафФормат(c); }
QString CurrentDescriptions::ГрафМаксДлина(int c) const { return ::ГрафМаксДлина(c); }
QString CurrentDescriptions::ГрафСправочник(int c) const { return ::ГрафСправочник(c); }
QString CurrentDescriptions::ГрафФильтрДокументов(int c) const { return ::ГрафФильтрДокументов(c); }

int CurrentDescriptions::НомерЗакладки(const QString& key) { return ::НомерЗакладки(key); }
std::optional<int> CurrentDescriptions::НомерНачальныйТаблицы(const QString& tableKey, bool reset) {
    return ::НомерНачальныйТаблицы(tableKey, reset);
}
int CurrentDescriptions::НомерГрафы(const QString& tableKey, const QString& columnKey) {
    return ::НомерГрафы(tableKey, columnKey);
}
int CurrentDescriptions::ВерсияXML() const { return ::ВерсияXML(); }
// The address of a reference, so never null; the caller must not delete it.
const НаборСправочников* CurrentDescriptions::справочники() const { return &ТекущиеСправочники(); }
// The data folder is asked for at each call, so a reload looks where Paths::dataRoot() points at
// that time.
void CurrentDescriptions::ЗагрузитьНастройкиТаблиц() { ::ЗагрузитьНастройкиТаблиц(Paths::dataRoot()); }

CurrentDescriptions& currentDescriptions() {
    // Built at the first call and kept until the program ends, so environments may hold a
    // reference to it for as long as they live.
    static CurrentDescriptions descriptions;
    return descriptions;
}
