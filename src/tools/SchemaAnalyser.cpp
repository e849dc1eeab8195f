/*
 * Opens the XSD schema of a numbered kind and builds its element tree. Загрузить() turns the kind
 * into a file path, loads the dictionaries lying near that file, then compiles the schema and
 * hands its root element to the tree. The steps share m_path and m_choice, and they report through
 * two flags: m_notFound stops the work before the compile, m_отменено after it. The compile can be
 * run by a caller-supplied executor, which makes it cancellable.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

#include "tools/SchemaAnalyser.h"

#include "app/Globals.h"
#include "export/ShippedSchemas.h"
#include "platform/Prompter.h"
#include "platform/StatusSink.h"

#include "xml/XmlDocument.h"

namespace {

// The copy the program ships of a kind's schema set, used when the program folder holds none.
const ShippedSchema* поставляемаяСхема(int kind) {
    // Kinds outside this list have no shipped copy. The null leaves Загрузить() with the path in
    // the program folder, and the missing file is reported in the next step.
    switch (kind) {
    case 4: return &kSchemaSTD_MP04;
    case 9: return &kSchemaParcels01;
    case 11: return &kSchemaMP06;
    case 14: return &kSchemaMP08;
    default: return nullptr;
    }
}

// Reads the namespace from the schema's own root element. A file that cannot be opened or parsed
// gives an empty string, as does a root without the attribute.
QString пространствоСхемы(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size())))
        return {};
    return QString::fromUtf8(doc.document_element().attribute("targetNamespace").value());
}

}  // namespace

// Paths are relative to the program folder and begin with a slash, because Загрузить() simply
// appends them to it. Some kinds depend on РасширениеПлана through x, others have a fixed folder.
// An unknown kind gives an empty record, which ends as "file not found".
СхемаВида ВыборСхемы(int ВидСхемы) {
    const QString x = QStringLiteral("/xml") + РасширениеПлана;
    switch (ВидСхемы) {
    case 1: return {x + "/MapPlan/MapPlan/MapPlan_v01.xsd", "MapPlan", "MapPlan", ""};
    case 2: return {x + "/ZoneToGKN/ZoneToGKN/ZoneToGKN_v03.xsd", "ZoneToGKN", "ZoneToGKN", " v.03"};
    case 3: return {x + "/STD_ZONE.xsd", "STD_ZONE", "ZoneToGKN", " v.02"};
    case 4: return {"/xml04/STD_MP.xsd", "STD_MP", "STD_MP", " v.04"};
    case 5: return {"/Заявление/Requests_GZK_Realty.xsd", "Requests_GZK_Realty", "Requests_GZK_Realty", ""};
    case 6: return {"/xml/STD_MP.xsd", "STD_MP", "STD_MP", " v.03"};
    case 7: return {"/xml02/STD_MP.xsd", "STD_MP", "STD_MP", " v.02"};
    case 8: return {"/xml/05/MP_v05.xsd", "MP", "MP", " v.05"};
    case 9: return {"/xml/xmlPSK/SchemaParcels.xsd", "SchemaParcels", "SchemaParcels", ""};
    case 10: return {"/Заявление/2015/StatementGKN/StatementGKN_v01.xsd", "StatementGKN", "StatementGKN", " v.01"};
    case 11: return {"/xml/06/MP_v06.xsd", "MP", "MP", " v.06"};
    case 12: return {x + "/ZoneToGKN_v05/ZoneToGKN/ZoneToGKN_v05.xsd", "ZoneToGKN", "ZoneToGKN", " v.05"};
    case 13: return {x + "/TerritoryToGKN_v01/TerritoryToGKN/TerritoryToGKN_v01.xsd", "TerritoryToGKN",
                     "TerritoryToGKN", " v.01"};
    case 14: return {"/xml/08/MP_v08.xsd", "MP", "MP", " v.08"};
    default: return {};
    }
}

QString ТекстОбозначений() {
    // The lines are joined with "\r\n", with none after the last.
    return QStringList{
        QStringLiteral("Условные обозначения:"),
        QStringLiteral("* О - обязательный элемент (заполнение строго обязательно, остальные необязательны)"),
        QStringLiteral("* М - множественный элемент (если есть цифра, например: М2 - повторяется не более чем 2 "
                       "раза; если обязательный, то не менее, чем 1 раз)"),
        QStringLiteral("* У -") + QStringLiteral("из нескольких соседних элементов надо заполнить только один (если "
                                                 "необязательный, то можно и ни одного)"),
        QStringLiteral("* А - атрибут (выделены курсивом)"),
        QStringLiteral("* / - до черты - наименование элемента, либо значение (указывается в XML-файле), после - "
                       "комментарий (не выводится в XML, не выводятся и ")
            + QStringLiteral("обозначения О, М, У, А)"),
        QStringLiteral("* 01 - значения утвержденного справочника (нужно выбрать только одно значение, другие "
                       "значения недопустимы)"),
        QStringLiteral("* Количество символов - указывается максимальное количество символов, которое можно ввести "
                       "(больше символов не допускается)"),
    }.join(QStringLiteral("\r\n"));
}

АнализаторСхемы::АнализаторСхемы() : m_tree(std::make_unique<ДеревоСхемы>(m_dictionaries)) {}
АнализаторСхемы::~АнализаторСхемы() = default;

QString АнализаторСхемы::заголовок() const {
    // The suffix brings its own leading space, so kind 8 reads "Просмотр схемы MP v.05".
    return QStringLiteral("Просмотр схемы ") + m_choice.ИмяСхемы + m_choice.суффикс;
}

// False means the file was missing or the compile was cancelled. A schema that is too deep, too
// large or without the sought root is told to the user in a message, but the result is still true.
bool АнализаторСхемы::Загрузить(int ВидСхемы) {
    m_kind = ВидСхемы;
    statusSink().showStatus(QStringLiteral("Идет загрузка XSD-схемы..."));
    m_choice = ВыборСхемы(ВидСхемы);
    m_path = m_choice.файл.isEmpty() ? QString() : ПапкаПрограммы() + m_choice.файл;
    // The program folder comes first and the shipped copy is tried only when the file is absent
    // there. If the shipped copy yields no path either, m_path keeps pointing at the absent file.
    if (!m_path.isEmpty() && !QFileInfo(m_path).isFile())
        if (const ShippedSchema* shipped = поставляемаяСхема(ВидСхемы))
            if (const QString file = shippedSchemaFile(*shipped); !file.isEmpty())
                m_path = file;
    // Both flags are cleared so that an earlier load of the same object does not decide this one.
    m_notFound = false;
    m_отменено = false;
    // This step also checks that the file exists, so it has to run before the compile, which is
    // skipped when m_notFound is set.
    ЗагрузитьСправочники();
    if (!m_notFound)
        ЗагрузитьСхемуВСЮ();
    statusSink().showStatus(m_отменено ? QStringLiteral("Открытие схемы отменено.") : QStringLiteral("Готово."));
    return !m_notFound && !m_отменено;
}

void АнализаторСхемы::ЗагрузитьСправочники() {
    if (m_path.isEmpty() || !QFileInfo(m_path).isFile()) {
        prompter().message(QStringLiteral("Файл XSD-схемы не найден."), MessageButtons::Ok, MessageIcon::Warning);
        m_notFound = true;
        return;
    }
    QString folder = QFileInfo(m_path).absolutePath();
    // The dictionaries of kind 10 are looked for one level higher: the schema lies in
    // /Заявление/2015/StatementGKN, so the folder passed on is /Заявление/2015.
    if (m_kind == 10)
        folder = QFileInfo(folder).absolutePath();
    m_dictionaries.ЗагрузитьПапку(folder);
}

void АнализаторСхемы::ЗагрузитьСхемуВСЮ() {
    const QString ns = пространствоСхемы(m_path);
    QString sought = m_choice.КореньСхемы;
    // Digits are dropped for the search only: "MP06" would be sought as "MP", while the tree is
    // given the name as it stands in m_choice.
    sought.remove(QRegularExpression(QStringLiteral("[0-9]")));
    // The compile owns its model and its answer: a compile the user cancelled may go on (or
    // wait) on its thread after the analyser is gone.
    auto model = std::make_shared<XsdModel>();
    auto loaded = std::make_shared<bool>(false);
    // The job captures the shared pointers and a copy of the path, and not the analyser itself, so
    // it can finish without touching this object.
    const auto разбор = [model, loaded, path = m_path](const std::atomic<bool>& отмена) {
        *loaded = model->load(path, &отмена);
    };
    // The executor's false answer means the compile was cancelled. Without an executor the job
    // runs right here, with a flag that stays false.
    if (m_выполнение) {
        m_отменено = !m_выполнение(разбор);
    } else {
        const std::atomic<bool> never{false};
        разбор(never);
    }
    // After a cancel the other thread may still be writing to the model, so it is neither read nor
    // stored; m_model and m_errors keep their former values.
    if (m_отменено)
        return;
    // The model is kept as a member before the root is taken from it, so it stays alive after the
    // local pointer goes.
    m_model = model;
    const XsdElement* root = *loaded ? m_model->globalElement(sought, ns) : nullptr;
    m_errors = m_model->errors();
    // A failed load also leaves the root null, so the depth and size checks come before the root
    // check; otherwise the user would be told only that the root was not found.
    if (m_model->tooDeep()) {
        prompter().message(QStringLiteral("Схема %1 не открыта: ее элементы вложены друг в друга глубже %2 уровней.")
                               .arg(m_choice.ИмяСхемы)
                               .arg(МаксВложенностьXml),
                           MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (m_model->tooLarge()) {
        prompter().message(QStringLiteral("Схема %1 не открыта: %2.").arg(m_choice.ИмяСхемы, m_errors.value(0)),
                           MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    if (!root) {
        prompter().message(QStringLiteral("Не найден корневой элемент схемы: ") + m_choice.ИмяСхемы,
                           MessageButtons::Ok, MessageIcon::Warning);
        return;
    }
    // The tree is built as the user opens it: a schema whose types hold one another many times
    // over would make millions of nodes at once.
    m_tree->установитьЛениво(true);
    // Lazy mode has to be switched on before this call, since this is where building starts.
    m_tree->ПостроитьОтКорня(*root, m_choice.КореньСхемы);
}

// Turns an XML version into a kind for ВыборСхемы(): version 8 gives 14, whose file is MP_v08.xsd,
// and version 3 gives 6, whose suffix is " v.03". Other versions give 0, for which ВыборСхемы()
// returns an empty record.
int ВидСхемыВерсии(int версияXML) {
    switch (версияXML) {
    case 8: return 14;
    case 6: return 11;
    case 5: return 8;
    case 4: return 4;
    case 3: return 6;
    case 2: return 7;
    default: return 0;
    }
}
