/*
 * Checks the rules that grey, lock and bring back a subdocument's fields according to the value of
 * a switch field. A test loads the description of one kind, turns element ids into numbers, puts
 * values under those numbers in a fake set of fields and runs a rule function on it. The rules
 * answer by calls on the fake, which only records them, and the test then reads what was recorded.
 * That record builds up from call to call, so a later pass must undo what an earlier one greyed,
 * and the order of values in the loops matters.
 */
#include <QHash>
#include <QSet>

#include "support/QtPrinters.h"

#include "SubdocKit.h"
#include "subdoc/ChoiceRules.h"
#include "subdoc/SubdocDescription.h"

namespace {

using О = ОписаниеПоддокумента;

// The fields as the rules see them: values by element number, the parts greyed, the read-only
// fields.
class Fields final : public ПоляПоВыбору {
public:
    QString значение(int n) const override { return values.value(n); }
    // A field with no entry in `off` is available, so everything starts enabled. Greying only the
    // caption or the hint leaves the field available.
    bool доступно(int n) const override { return !off.value(n).contains(часть::Ввод); }
    // `части` is a mask, and its parts are kept apart in `off`: switching off Ввод | Надпись
    // stores two entries for `n`, and switching on Надпись later removes just that one.
    void включить(int n, int части, bool on) override {
        for (int p : {часть::Ввод, часть::Надпись, часть::Подсказка, часть::Кнопка, часть::Шапка})
            if (части & p) {
                if (on)
                    off[n].remove(p);
                else
                    off[n].insert(p);
            }
        // Counted once a call, whatever the mask and even if nothing changed by it.
        ++switched;
    }
    // Locking is kept apart from greying: it touches neither `off` nor `switched`, so a test on
    // locks has to look at `readOnly` itself.
    void заблокировать(int n, bool locked) override {
        if (locked)
            readOnly.insert(n);
        else
            readOnly.remove(n);
    }
    void убратьКомбо() override { ++hidden; }

    QHash<int, QString> values;
    QHash<int, QSet<int>> off;
    QSet<int> readOnly;
    int switched = 0;
    int hidden = 0;
};

// GoogleTest builds a new fixture for each test, so `fields` starts empty and `d` null; `load` has
// to come before `n`, `on` and `whole`, which all dereference `d`.
class ChoiceRulesTest : public ::testing::Test {
protected:
    // Replaces the description but not `fields`. Element numbers belong to the loaded kind, so a
    // test that loads a second kind and goes on using `fields` must clear them first.
    void load(const QString& kind, int version = 8) {
        d = loadKind(kind, version);
        ASSERT_NE(d, nullptr) << kind.toStdString();
    }
    int n(const QString& id) { return idOf(*d, id); }
    bool on(const QString& id) { return !fields.off.value(n(id)).contains(часть::Ввод); }
    // The full pass: element 0 stands for no particular switch, and the tab is the kind's own
    // first code.
    void whole() { ВидимостьПоВыбору(*d, fields, 0, d->КодВида.value(0), 1, true); }

    std::unique_ptr<О> d;
    Fields fields;
};

const QString G = "StatementGKN/Statement/StatementGKU/";

// The quantity switch is named after the kind: "AttorneyDocument" keeps its prefixed path.
TEST_F(ChoiceRulesTest, TheElectronicBoxGreysTheQuantitiesOfEitherKind) {
    for (const QString kind : {"AppliedDocument", "AttorneyDocument"}) {
        load(kind);
        // Without this the numbers greyed for the first kind would be taken for elements of the
        // second.
        fields = {};
        // Gives "AppliedDocument/Quantity/Qua1:" for the first kind and
        // "AttorneyDocument/GKN1:Quantity/Qua1:" for the second.
        const QString q = kind + (kind == "AttorneyDocument" ? "/GKN1:" : "/") + "Quantity/Qua1:";
        const int box = n(q + "Electronically");
        EXPECT_TRUE(ГалочкаПереключатель(*d, q + "Electronically")) << kind.toStdString();
        // "1" comes first, so the pass with "0" has to bring back the quantities just greyed.
        for (const char* value : {"1", "0"}) {
            fields.values[box] = value;
            ВидимостьПоВыбору(*d, fields, box);
            const bool paper = QString(value) == "0";
            EXPECT_EQ(on(q + "Original/@Quantity"), paper) << kind.toStdString() << value;
            EXPECT_EQ(on(q + "Copy/@QuantitySheet"), paper) << kind.toStdString() << value;
        }
    }
}

TEST_F(ChoiceRulesTest, NewParcelTicksBetweenThePlotAndTheZone) {
    load("NewParcel");
    const int box = n("NewParcel/XMLTextNode");
    for (const char* value : {"1", "2", "0"}) {
        fields.values[box] = value;
        ВидимостьПоВыбору(*d, fields, box);
        const bool plot = QString(value) != "0";  // the grey state counts as ticked
        EXPECT_EQ(on("NewParcel/Utilization/@ByDoc"), plot) << value;
        EXPECT_EQ(on("NewParcel/TerritorialZone/AccountNumber"), !plot) << value;
        EXPECT_EQ(on("NewParcel/TerritorialZone/NameZone"), !plot) << value;
        EXPECT_TRUE(on("NewParcel/Category/@Category")) << value;
    }
}

TEST_F(ChoiceRulesTest, StatementKind3CascadesThroughTheDeliveryAndCopyFields) {
    load("StatementGKN");
    fields.values[n("StatementGKN/Type")] = "Представление дополнительных документов";
    fields.values[n(G + "Delivery/XMLTextNode")] = "MFC";
    fields.values[n(G + "Delivery/Copy/XMLTextNode")] = "RefusalMFC";
    whole();
    EXPECT_FALSE(on(G + "GKU/BasisConsideration/XMLTextNode"));
    EXPECT_FALSE(on(G + "GKU/BasisConsideration/Other"));
    EXPECT_FALSE(on(G + "GKUIS/Parcel"));
    EXPECT_FALSE(on(G + "GKUIS/Parcel/XMLTextNode"));
    EXPECT_TRUE(on("StatementGKN/Statement/AdditionalDocument/NumberRegFolder"));
    EXPECT_FALSE(on(G + "Delivery/XMLTextNode"));
    // The disabled delivery switch reads as empty: the whole delivery block goes grey.
    for (const QString& id : {G + "Delivery/LinkEmail", G + "Delivery/OKUMFC/NameOKU", G + "Delivery/Copy/XMLTextNode",
                              G + "Delivery/Copy/OKUMFC/NameOKUCopy", G + "Delivery/Copy/OKUMFC/AddressMFCCopy",
                              G + "Delivery/ReceiptPostAddress"})
        EXPECT_FALSE(on(id)) << id.toStdString();
    EXPECT_GT(fields.hidden, 0) << "the floating cell editors are hidden by the full rules";
    // Values are never touched.
    EXPECT_EQ(fields.values.value(n(G + "Delivery/XMLTextNode")), "MFC");

    // Statement kind 1: the basis and the delivery fields come back.
    fields.values[n("StatementGKN/Type")] = "Постановка на учет";
    // Only the changed switch is passed, yet the delivery block must follow. Its values "MFC" and
    // "RefusalMFC" were kept while it was grey, so once enabled it opens the office fields of both
    // the delivery and the copy.
    ВидимостьПоВыбору(*d, fields, n("StatementGKN/Type"));
    EXPECT_TRUE(on(G + "GKU/BasisConsideration/XMLTextNode"));
    EXPECT_FALSE(on("StatementGKN/Statement/AdditionalDocument/NumberRegFolder"));
    EXPECT_TRUE(on(G + "Delivery/XMLTextNode"));
    EXPECT_TRUE(on(G + "Delivery/OKUMFC/NameOKU"));
    EXPECT_TRUE(on(G + "Delivery/Copy/OKUMFC/NameOKUCopy"));

    // Emptied: the range and the delivery block are disabled.
    fields.values[n("StatementGKN/Type")] = "";
    ВидимостьПоВыбору(*d, fields, n("StatementGKN/Type"));
    EXPECT_FALSE(on(G + "GKU/BasisConsideration/XMLTextNode"));
    EXPECT_FALSE(on(G + "GKUIS/Parcel"));
    EXPECT_FALSE(on(G + "Delivery/LinkEmail"));
}

TEST_F(ChoiceRulesTest, WebServiceAndTheCopyChoices) {
    load("StatementGKN");
    fields.values[n("StatementGKN/Type")] = "Постановка на учет";
    fields.values[n(G + "Delivery/XMLTextNode")] = "WebService";
    // "не отправлять" greys the copy's office fields and "RefusalMFC" must then enable them again.
    // The delivery's own fields stay grey in both passes, since "WebService" does not change.
    for (const char* copy : {"не отправлять", "RefusalMFC"}) {
        fields.values[n(G + "Delivery/Copy/XMLTextNode")] = copy;
        whole();
        for (const QString& id : {G + "Delivery/LinkEmail", G + "Delivery/OKUMFC/NameOKU", G + "Delivery/OKUMFC/AddressMFC",
                                  G + "Delivery/OKUMFC/AdditionalCopy"})
            EXPECT_FALSE(on(id)) << id.toStdString();
        EXPECT_TRUE(on(G + "Delivery/Copy/XMLTextNode"));
        EXPECT_TRUE(on(G + "Delivery/ReceiptPostAddress"));
        const bool both = QString(copy) == "RefusalMFC";
        EXPECT_EQ(on(G + "Delivery/Copy/OKUMFC/NameOKUCopy"), both) << copy;
        EXPECT_EQ(on(G + "Delivery/Copy/OKUMFC/AddressMFCCopy"), both) << copy;
    }
}

TEST_F(ChoiceRulesTest, EncumbranceWithoutAChoiceDisablesBothNumbers) {
    load("dEncumbrance08");
    const int sw = n("Encumbrance/XMLTextNode");
    // The last two values each open one number and grey the other; "зоны" also has to close the
    // restriction number left open by the value before it.
    for (const char* value : {"", "нет", "земельного участка", "зоны"}) {
        fields.values[sw] = value;
        ВидимостьПоВыбору(*d, fields, sw);
        EXPECT_EQ(on("Encumbrance/CadastralNumberRestriction"), QString(value) == "земельного участка") << value;
        EXPECT_EQ(on("Encumbrance/RegNumbBorder"), QString(value) == "зоны") << value;
    }
}

TEST_F(ChoiceRulesTest, TheWholeTabPassSkipsOtherTabsAndANonSwitchChangesNothing) {
    load("NewParcel");
    ВидимостьПоВыбору(*d, fields, 0, "ДругаяВкладка", 1, true);
    ВидимостьПоВыбору(*d, fields, n("NewParcel/Category/@Category"));
    ВидимостьПоВыбору(*d, fields, 0, "NewParcel", 1, false);
    // Zero calls is stricter than an unchanged state: it also rules out a pass that greys a field
    // and restores it, or enables one already enabled.
    EXPECT_EQ(fields.switched, 0);
}

// The ids asked about need not belong to the loaded kind: "NewParcel/XMLTextNode" is a tick switch
// while ObjectRealty08 is loaded. With version 4 the "ObjectRealty/XMLTextNode" tick no longer
// counts as a switch, while the "StatementGKN/Type" combo still does.
TEST_F(ChoiceRulesTest, TheClickRulesFollowTheGeneration) {
    load("ObjectRealty08", 8);
    EXPECT_TRUE(ГалочкаПереключатель(*d, "ObjectRealty/XMLTextNode"));
    EXPECT_TRUE(ГалочкаПереключатель(*d, "NewParcel/XMLTextNode"));
    EXPECT_FALSE(ГалочкаПереключатель(*d, "StatementGKN/Statement/StatementGKU/GKUIS/Parcel/XMLTextNode"));
    load("Encumbrance", 4);
    EXPECT_FALSE(ГалочкаПереключатель(*d, "GroupSnils/XMLTextNode"));
    EXPECT_FALSE(ГалочкаПереключатель(*d, "ObjectRealty/XMLTextNode"));
    EXPECT_FALSE(КомбоПереключатель(*d, "Encumbrance/XMLTextNode"));
    EXPECT_TRUE(КомбоПереключатель(*d, "StatementGKN/Type"));
}

TEST_F(ChoiceRulesTest, KindPersonalSwitchesTheOfficeAndTheDeliveryGroups) {
    load("Requests_GZK_Realty", 6);
    const QString R = "Requests_GZK_Realty/";
    for (const char* value : {"0", "1"}) {
        fields.values[n(R + "KindPersonal")] = value;
        СпособПолученияСведений(*d, fields);
        const bool personal = QString(value) == "1";
        for (const char* id : {"Organization_RR/Name_RR", "Organization_RR/INN_RR", "Paper"}) {
            // With "0" these fields are locked and their captions greyed, but input stays enabled;
            // "1" must undo both.
            EXPECT_EQ(fields.readOnly.contains(n(R + id)), !personal) << id;
            EXPECT_EQ(fields.off.value(n(R + id)).contains(часть::Надпись), !personal) << id;
            EXPECT_FALSE(fields.off.value(n(R + id)).contains(часть::Ввод)) << "a locked field stays enabled";
        }
        // The opposite group: free with "0", locked with "1", its greying checked here by the hint
        // part.
        for (const char* id : {"Kind_Delivery", "Recipient", "Address"}) {
            EXPECT_EQ(fields.readOnly.contains(n(R + id)), personal) << id;
            EXPECT_EQ(fields.off.value(n(R + id)).contains(часть::Подсказка), personal) << id;
        }
    }
    // Another kind: nothing changes.
    Fields other;
    // `other` is new, so its zero count and empty lock set can come only from this call.
    load("NewParcel");
    СпособПолученияСведений(*d, other);
    EXPECT_EQ(other.switched, 0);
    EXPECT_TRUE(other.readOnly.isEmpty());
}

}  // namespace
