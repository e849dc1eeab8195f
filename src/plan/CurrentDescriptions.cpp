#include "plan/CurrentDescriptions.h"

#include "model/DescriptionTables.h"
#include "model/XmlVersion.h"

int ТекущиеОписания::fieldCount() const { return ЧислоЗакладок(); }
int ТекущиеОписания::НачалоРаздела(int s) const { return ::НачалоРаздела(s); }
QString ТекущиеОписания::ЗаклРаздел(int d) const { return ::ЗаклРаздел(d); }
QString ТекущиеОписания::ЗаклИмя(int d) const { return ::ЗаклИмя(d); }
QString ТекущиеОписания::ЗаклНадпись(int d) const { return ::ЗаклНадпись(d); }
QString ТекущиеОписания::ЗаклПодсказка(int d) const { return ::ЗаклПодсказка(d); }
QString ТекущиеОписания::ЗаклВид(int d) const { return ::ЗаклВид(d); }
QString ТекущиеОписания::ЗаклРазмер(int d) const { return ::ЗаклРазмер(d); }
void ТекущиеОписания::УстановитьЗаклРазмер(int d, const QString& size) { ::УстановитьЗаклРазмер(d, size); }
float ТекущиеОписания::ЗаклВысота(int d) const { return ::ЗаклВысота(d).toFloat(); }
void ТекущиеОписания::УстановитьЗаклВысота(int d, float height) {
    ::УстановитьЗаклВысота(d, QString::number(height));
}
QString ТекущиеОписания::ЗаклВыделение(int d) const { return ::ЗаклВыделение(d); }
QString ТекущиеОписания::ЗаклРежим(int d) const { return ::ЗаклРежим(d); }
QString ТекущиеОписания::ЗаклСПодобъектами(int d) const { return ::ЗаклСПодобъектами(d); }
QString ТекущиеОписания::ЗаклМаксДлина(int d) const { return ::ЗаклМаксДлина(d); }
QString ТекущиеОписания::ЗаклСправочник(int d) const { return ::ЗаклСправочник(d); }
QString ТекущиеОписания::ЗаклРезерв(int d) const { return ::ЗаклРезерв(d); }

int ТекущиеОписания::columnCount() const { return ЧислоГраф(); }
QString ТекущиеОписания::ГрафТаблица(int c) const { return ::ГрафТаблица(c); }
QString ТекущиеОписания::ГрафИмя(int c) const { return ::ГрафИмя(c); }
QString ТекущиеОписания::ГрафНадпись(int c) const { return ::ГрафНадпись(c); }
QString ТекущиеОписания::ГрафШирина(int c) const { return ::ГрафШирина(c); }
void ТекущиеОписания::УстановитьГрафШирина(int c, const QString& percent) { ::УстановитьГрафШирина(c, percent); }
QString ТекущиеОписания::ГрафШиринаИсходная(int c) const { return ::ГрафШиринаИсходная(c); }
QString ТекущиеОписания::ГрафРедактор(int c) const { return ::ГрафРедактор(c); }
QString ТекущиеОписания::ГрафФормат(int c) const { return ::ГрафФормат(c); }
QString ТекущиеОписания::ГрафМаксДлина(int c) const { return ::ГрафМаксДлина(c); }
QString ТекущиеОписания::ГрафСправочник(int c) const { return ::ГрафСправочник(c); }

int ТекущиеОписания::НомерЗакладки(const QString& key) { return ::НомерЗакладки(key); }
std::optional<int> ТекущиеОписания::НомерНачальныйТаблицы(const QString& tableKey, bool reset) {
    return ::НомерНачальныйТаблицы(tableKey, reset);
}
int ТекущиеОписания::НомерГрафы(const QString& tableKey, const QString& columnKey) {
    return ::НомерГрафы(tableKey, columnKey);
}
int ТекущиеОписания::ВерсияXML() const { return ::ВерсияXML(); }

ТекущиеОписания& текущиеОписания() {
    static ТекущиеОписания descriptions;
    return descriptions;
}
