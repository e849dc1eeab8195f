/*
 * Builds a sub-document description by copying matching records out of the shared built-in texts
 * and adjusting the copy. The catalogue settles the kind, print fields taken from the owner go in
 * front of the kind's own records, and the column records follow once the kind has its working
 * code. Sizes and widths from the sizes file are laid over the result last. The steps depend on
 * each other's order, because the kind code is replaced along the way while records are selected
 * by it. A second, shorter path builds a description from records handed in by the caller.
 */
#include "subdoc/FillDescription.h"

#include "app/NumberText.h"
#include "app/TextHelpers.h"
#include "model/QuotedLine.h"
#include "platform/TextFile.h"
#include "subdoc/SubdocOwner.h"
#include "subdoc/SubdocSideFiles.h"
#include "subdoc/SubdocTexts.h"

using О = ОписаниеПоддокумента;

namespace {

const QString ПодсказкаПечатногоПоля =
    QStringLiteral("(обязательно заполняется, только для печатного документа)");

// Kinds that get neither the separators nor the print fields in front, though they still receive
// the owner references.
bool видЗаявления(const QString& вид) {
    return вид == u"Declarant" || вид == u"DeclarantD" || вид == u"Requests_GZK_Realty" ||
           вид == u"StatementGKN";
}

// Creates the full number of items at once, so the callers can assign by index and unset items
// read as empty.
QStringList пустаяЗапись(const QString& вид) {
    QStringList record(О::ЭлементовЗаписи);
    record[О::sRM] = вид;
    return record;
}

QStringList разделитель(const QString& вид, const QString& надпись) {
    QStringList record = пустаяЗапись(вид);
    record[О::sCM] = надпись;
    record[О::sEM] = QStringLiteral("Разделитель");
    record[О::iHM] = QStringLiteral("1");
    return record;
}

// The prefix keeps the id of a print field apart from the owner's id it is made from.
QStringList печатноеПоле(const QString& вид, const QString& ключ, const QString& надпись,
                         const QString& подсказка, const QString& высота) {
    QStringList record = пустаяЗапись(вид);
    record[О::sIM] = QStringLiteral("NotXML_") + ключ;
    record[О::sCM] = надпись;
    record[О::shm] = подсказка;
    record[О::sEM] = QStringLiteral("Текст");
    record[О::iHM] = высота;
    record[О::iCcM] = QStringLiteral("1");
    record[О::sXMLOM] = QStringLiteral("1");
    return record;
}

// Step 5.2: the owner's print-value records.
QVector<QStringList> печатныеПоля(const ПараметрыОписания& п, const QString& вид) {
    // A whole field (rowMain is -1) gives one record made from the owner's field; a grid row gives
    // one for each suitable column of the owner's table. Without an owner, or for a table without
    // column records, the result is empty.
    QVector<QStringList> records;
    SubdocOwner* владелец = п.владелец;
    if (!владелец)
        return records;
    PlanDescriptions& о = владелец->описание();
    const bool главное = владелец->главноеОкно();
    if (п.rowMain == -1) {
        // The remainder drops the instance: element 2007 belongs to description record 7.
        const int d = п.kMain % 1000;
        const QString ключ = о.ЗаклИмя(d);
        const QString высота = главное && п.версияXML >= 5 && ключ == u"КРЗаказчик" ? QStringLiteral("3")
                                                                                    : QStringLiteral("1");
        records.append(печатноеПоле(вид, ключ, о.ЗаклНадпись(d), главное ? ПодсказкаПечатногоПоля : QString(),
                                    высота));
        return records;
    }
    const QString таблица = о.ЗаклИмя(п.qMain % 1000);
    const QString высота = главное && о.ЗаклИмя(п.kMain % 1000) == u"СхемаКПТОбрЗУ" ? QStringLiteral("3")
                                                                                  : QStringLiteral("1");
    const std::optional<int> first = о.НомерНачальныйТаблицы(таблица);
    if (!first)
        return records;
    // Relies on the columns of a table standing together, since the walk ends at the first column
    // of another table.
    for (int c = *first; c < о.columnCount() && о.ГрафТаблица(c) == таблица; ++c)
        if (ЧислоОписания(о.ГрафРедактор(c)) == 20)
            records.append(печатноеПоле(вид, о.ГрафИмя(c), о.ГрафНадпись(c), ПодсказкаПечатногоПоля, высота));
    return records;
}

// Records of a text selected by their item 0.
QVector<QStringList> выбрать(const ТекстОписания& текст, const QStringList& коды,
                            const std::function<bool(const QStringList&)>& пропустить = {}) {
    // Keeps the order of the text, which later decides where each kind starts. The optional filter
    // sees the whole record and drops it by returning true.
    QVector<QStringList> records;
    for (int r = 0; r < текст.записей(); ++r) {
        QStringList record;
        for (int j = 0; j < текст.ширина; ++j)
            record.append(текст.элемент(r, j));
        if (коды.contains(record.at(0)) && !(пропустить && пропустить(record)))
            records.append(record);
    }
    return records;
}

// Step 13: the "Размер" lines of the sizes file.
void прочитатьРазмеры(О& описание, const QString& путь) {
    // A sizes file that cannot be read leaves the built-in heights in place.
    const std::optional<QStringList> lines = TextFile::readLines(путь);
    if (!lines)
        return;
    for (const QString& line : *lines) {
        const QStringList items = РазобратьСтрокиВКавычках(line);
        if (items.size() < 3 || items.at(0) != u"Размер")
            continue;
        const int d = описание.НомерЗакладки(items.at(1));
        const std::optional<double> высота = ЧислоЦеликом(items.at(2).trimmed());
        // An unknown id or a height that does not parse as a number leaves the record as it was.
        if (d >= 0 && высота)
            описание.установитьЭлемент(d, О::iHM, QString::number(qint64(ОкруглитьКЧетному(*высота, 0))));
    }
}

}  // namespace

// Holds no state; its two builders are the code here that writes the m_ fields of the description
// directly, while the helpers above go through its methods.
class ПостроительОписанияПоддокумента {
public:
    static РезультатОписания построить(const ПараметрыОписания& п);
    static std::unique_ptr<О> изЗаписей(const QString& код, const QVector<QStringList>& элементы,
                                        const QVector<QStringList>& графы, int версияXML);
};

// Takes the records as given, without the catalogue, an owner or the sizes file, and stamps the
// kind code over whatever the caller put in that item.
std::unique_ptr<О> ПостроительОписанияПоддокумента::изЗаписей(const QString& код, const QVector<QStringList>& элементы,
                                                              const QVector<QStringList>& графы, int версияXML) {
    auto описание = std::make_unique<О>();
    О& о = *описание;
    о.КодВида = {код};
    о.ЯрлыкВида = {код};
    о.ЗаголовокВида = {код};
    о.m_версияXML = версияXML;
    for (QStringList record : элементы) {
        // Works on a copy: a short record is padded with empty items and a long one is cut, so
        // later index access stays in range.
        record.resize(О::ЭлементовЗаписи);
        record[О::sRM] = код;
        о.m_записи.append(record);
        о.m_iHrM.append(record.at(О::iHM));
        о.m_высоты.append(0.0f);
    }
    for (QStringList record : графы) {
        record.resize(О::ЭлементовГрафы);
        record[О::sZtM] = код;
        о.m_графы.append(record);
        о.m_iWtStartM.append(record.at(О::iWtM));
    }
    // One kind needs two entries, its start and the end of all records.
    о.НачалоВида = {0, int(о.m_записи.size())};
    о.m_справочники = текстыПоддокументов().справочники;
    // Needs the column records in place, because the first column of a table is looked up among
    // them.
    о.m_iItM = QVector<int>(о.m_записи.size(), -1);
    for (int d = 0; d < о.m_записи.size(); ++d)
        if (о.m_записи.at(d).at(О::sEM) == u"Таблица")
            о.m_iItM[d] = о.НомерНачальныйТаблицы(о.m_записи.at(d).at(О::sIM)).value_or(-1);
    return описание;
}

std::unique_ptr<О> ОписаниеИзЗаписей(const QString& код, const QVector<QStringList>& элементы,
                                    const QVector<QStringList>& графы, int версияXML) {
    return ПостроительОписанияПоддокумента::изЗаписей(код, элементы, графы, версияXML);
}

// Runs the numbered steps on one new description and hands it over only at the end, so a kind
// missing from the catalogue yields a result without a description.
РезультатОписания ПостроительОписанияПоддокумента::построить(const ПараметрыОписания& п) {
    const ТекстыПоддокументов& тексты = текстыПоддокументов();
    РезультатОписания результат;
    auto описание = std::make_unique<О>();
    О& о = *описание;
    о.режимНастроек = п.rejim;
    о.m_версияXML = п.версияXML;

    // Steps 1-3: the catalogue, reduced to the kind asked for.
    for (const ВидПоддокумента& вид : тексты.каталог) {
        // Settings mode collects all settings kinds as tabs; otherwise the first match ends the
        // search. The catalogue's spelling is stored, not the caller's, and the exact comparisons
        // further down depend on that.
        if (вид.настройки != п.rejim)
            continue;
        if (!п.rejim && вид.КодВида.compare(п.sRVers, Qt::CaseInsensitive) != 0)
            continue;
        о.КодВида.append(вид.КодВида);
        о.ЯрлыкВида.append(вид.ЯрлыкВида);
        о.ЗаголовокВида.append(вид.ЗаголовокВида);
        if (!п.rejim)
            break;
    }
    if (о.КодВида.isEmpty())
        return результат;
    // A copy, because steps 9 and 11 overwrite the first kind code while later conditions still
    // ask for the kind originally found.
    const QString найденный = о.КодВида.at(0);

    // Step 5: the front records and the owner references.
    QVector<QStringList>& записи = о.m_записи;
    if (!п.rejim && найденный != u"RequestGRP") {
        const bool заявление = видЗаявления(найденный);
        if (!заявление)
            записи.append(разделитель(найденный, QStringLiteral("Поля для печатного документа")));
        if (п.владелец) {
            о.владелец = п.владелец;
            о.главноеОкноВладелец = п.владелец->главноеОкно();
            о.естьТаблицаВладельца = п.rowMain != -1;
            // Stays -1 when a whole field was opened, so it is a usable element number only
            // together with the table flag.
            о.элементТаблицыВладельца = п.rowMain != -1 ? п.kMain : -1;
            if (!заявление)
                записи += печатныеПоля(п, найденный);
        }
        if (!заявление)
            записи.append(разделитель(найденный, QStringLiteral("Поля для электронного документа (XML-документа)")));
    }

    // Step 6-7: the kind's own records.
    const bool безАдреса = найденный == u"Parcel" && п.выборДиалога == 35;
    // Appended after the front records, so print fields come before the kind's own fields in the
    // record order.
    записи += выбрать(тексты.элементы, о.КодВида, [безАдреса](const QStringList& record) {
        return безАдреса && record.at(О::sIM).contains(QStringLiteral("chAddressOwner"));
    });
    for (const QStringList& record : записи) {
        // Copied before step 13 reads the sizes file, so these are the heights given by the texts.
        о.m_iHrM.append(record.at(О::iHM));
        о.m_высоты.append(0.0f);
    }

    // Step 8: НачалоВида.
    о.НачалоВида = QVector<int>(о.числоВидов() + 1, -1);
    for (int d = 0; d < записи.size(); ++d) {
        if (d > 0 && записи.at(d).at(О::sRM) == записи.at(d - 1).at(О::sRM))
            continue;
        const int k = о.КодВида.indexOf(записи.at(d).at(О::sRM));
        if (k >= 0)
            о.НачалоВида[k] = d;
    }
    о.НачалоВида[о.числоВидов()] = int(записи.size());
    // Goes backwards so that a kind without records takes the start of the next one, already
    // settled, and gets an empty range.
    for (int k = о.числоВидов() - 1; k >= 0; --k)
        if (о.НачалоВида.at(k) == -1)
            о.НачалоВида[k] = о.НачалоВида.at(k + 1);

    // Step 9: adjustments by the kind found.
    auto переименовать = [&о](const QString& код) {
        о.КодВида[0] = код;
        for (QStringList& record : о.m_записи)
            record[О::sRM] = код;
    };
    if (найденный == u"DocumentD03")
        переименовать(QStringLiteral("Document"));
    if (найденный == u"Declarant" || найденный == u"Declarant03") {
        о.видимыеКнопки << QStringLiteral("keySepDecl") << QStringLiteral("keyDeclarant");
        // Records which of the two codes was found, since both are called "Declarant" after the
        // renaming below.
        о.ЗаявительСхемы03 = найденный == u"Declarant03";
    }
    if (найденный == u"DeclarantD")
        о.видимыеКнопки << QStringLiteral("keySepDecl") << QStringLiteral("keyDeclarantReq");
    if (найденный == u"Declarant03")
        переименовать(QStringLiteral("Declarant"));
    if (найденный == u"Requests_GZK_Realty" && п.версияXML >= 5)
        о.установитьЭлемент(о.НомерЗакладки(QStringLiteral("Requests_GZK_Realty/ReqКолМеж")), О::iCcM, {});

    // Step 10: the column records of the kind as it now stands.
    о.m_графы = выбрать(тексты.графы, о.КодВида);
    for (const QStringList& record : о.m_графы)
        о.m_iWtStartM.append(record.at(О::iWtM));
    if (п.версияXML == 8 && о.КодВида.at(0) == u"Clients") {
        for (const char* ключ : {"Clients/Organization/INN", "Clients/Organization/OGRN"}) {
            const int c = о.НомерЗакладкиТаблицы(QString::fromUtf8(ключ));
            if (c < 0)
                continue;
            о.установитьГрафу(c, О::sXMLOTM, {});
            // Cuts the first two characters off the column caption.
            о.установитьГрафу(c, О::sCtM, о.графа(c, О::sCtM).mid(2));
        }
    }

    // Step 11: the roots.
    for (const auto& [код, корень] : тексты.корни) {
        if (код != о.КодВида.at(0))
            continue;
        о.КодВида[0] = корень;
        for (QStringList& record : о.m_записи)
            record[О::sRM] = корень;
        for (QStringList& record : о.m_графы)
            record[О::sZtM] = корень;
    }

    // Step 12: every classifier.
    о.m_справочники = тексты.справочники;

    // Step 13: heights from the sizes file.
    const QString файлРазмеров = п.файлРазмеров.isEmpty() ? ФайлыПоддокумента::ФайлРазмеров() : п.файлРазмеров;
    // Matches by field id, so the changed kind codes do not matter, but all records must be
    // present.
    прочитатьРазмеры(о, файлРазмеров);

    // Step 14: the first column record of every table.
    о.m_iItM = QVector<int>(записи.size(), -1);
    for (int d = 0; d < записи.size(); ++d) {
        const QString& вид = записи.at(d).at(О::sEM);
        if (вид == u"Таблица" || вид == u"ТаблицаН")
            о.m_iItM[d] = о.НомерНачальныйТаблицы(записи.at(d).at(О::sIM)).value_or(-1);
    }

    // Step 15: the saved column widths.
    if (п.загрузитьШириныГраф)
        п.загрузитьШириныГраф(о, файлРазмеров);
    else
        ФайлыПоддокумента::ЗагрузитьШириныГраф(о, файлРазмеров);

    результат.описание = std::move(описание);
    return результат;
}

РезультатОписания ЗаполнитьОписание(const ПараметрыОписания& параметры) {
    return ПостроительОписанияПоддокумента::построить(параметры);
}
