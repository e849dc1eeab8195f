/*
 * Chooses the importer kind for a scanned document by testing its root name against fixed lists in
 * turn, from single names down to a catch-all. It works on the fields the scan has filled and
 * reads no XML itself. Only the versioned "Region_Cadastr" roots can come back with a refusal
 * text.
 */
#include "extractimport/scan/ExtractRecognition.h"

#include "extractimport/scan/ExtractScan.h"

const QString СообщениеВерсияСхемы =
    QStringLiteral("Невозможно получить сведения о версии схемы файла. Импорт невозможен.");

РаспознаниеИзвлечения РаспознатьИзвлечение(const СканИзвлечения& скан) {
    const QString& корень = скан.корень;
    if (корень == u"UkrainianCadastralExchangeFile")
        return {ВидИзвлечения::Украина, 0, {}};
    if (корень == u"Ground_Rating")
        return {ВидИзвлечения::Стоимость, 0, {}};
    struct Ряд {
        const char16_t* корень;
        const char16_t* старая;
        const char16_t* новая;
        int режим;
    };
    // A root Region_Cadastr with an eDocument of Version "07" gives Старое with mode 0; without
    // eDocument, a root Version of "08" gives Второе.
    for (const Ряд& р : {Ряд{u"Region_Cadastr_Vidimus_KV", u"04", u"05", 1}, Ряд{u"Region_Cadastr", u"07", u"08", 0},
                         Ряд{u"Region_Cadastr_Vidimus_KP", u"03", u"04", 2}}) {
        if (корень != QStringView(р.корень))
            continue;
        if (скан.естьEDocument) {
            if (скан.естьВерсияEDocument && скан.версияEDocument == QStringView(р.старая))
                return {ВидИзвлечения::Старое, р.режим, {}};
        } else if (скан.естьВерсияКорня && скан.версияКорня == QStringView(р.новая)) {
            return {ВидИзвлечения::Второе, р.режим, {}};
        }
        // вид is filled in even for a refusal, so отказ has to be checked before вид is used.
        return {ВидИзвлечения::Старое, р.режим, СообщениеВерсияСхемы};
    }
    for (const char16_t* n : {u"extract_cadastral_plan_territory", u"extract_about_boundaries",
                              u"extract_about_property_land", u"extract_about_zones", u"extract_base_params_land"})
        if (корень == QStringView(n))
            return {ВидИзвлечения::ЕГРН, 0, {}};
    for (const char16_t* n : {u"KP_OKS", u"KPOKS", u"KVOKS", u"KV_OKS"})
        if (корень == QStringView(n))
            return {ВидИзвлечения::ОКС, 0, {}};
    return {ВидИзвлечения::Выписка2015, 0, {}};
}
