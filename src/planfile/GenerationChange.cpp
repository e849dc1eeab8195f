/*
 * Moves the open plan from one schema generation to another. Generations 2 and 3 are exchanged in
 * place by switching the tables and rewriting the version field. When either side is 4 or higher,
 * the plan is saved, a snapshot of it is taken, the target's template is opened over it, and the
 * snapshot is carried into the result. Success of the opening is read from MainSFile in the plan's
 * file state, which is cleared before the reader runs. A separate path derives the generation from
 * the version text a plan already holds.
 */
#include <QFileInfo>

#include <cmath>

#include "planfile/GenerationChange.h"

#include "app/Globals.h"
#include "app/Protocols.h"
#include "app/NumberText.h"
#include "model/DescriptionTables.h"
#include "model/GenerationSwitch.h"
#include "model/XmlVersion.h"
#include "plan/ElementNumber.h"
#include "plan/PlanBuilder.h"
#include "plan/PlanDescriptions.h"
#include "plan/PlanDocument.h"
#include "plan/PlanEnvironment.h"
#include "plan/PlanFileState.h"
#include "planfile/PlanCarryOver.h"
#include "planfile/PlanCommands.h"
#include "planfile/PlanLock.h"
#include "planfile/PlanReader.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/StatusSink.h"

namespace СменаВерсии {

namespace {

const QString Settings = QStringLiteral("Settings");
const QString КлючВерсии = QStringLiteral("МПВерсияXML");
const QString ВерсияНеИзменена = QStringLiteral("Версия файла не изменена.");

const QString ВопросЗамены = QStringLiteral(
    "При изменении версии электронного документа изменяется состав полей. Программа сохранит текущий файл, после "
    "этого создаст новый файл и перенесет сведения из текущего файла в новый. При этом часть сведений может быть "
    "утеряна. Изменить версию?");
const QString ВопросНаМесте = QStringLiteral("Изменить версию электронного документа?");

QString versionText(int generation) {
    return НайтиВКлассификатореТекст(КодВерсии(generation), QStringLiteral("dVersion"));
}

// Writes the generation's text into the field "МПВерсияXML" of instance 1.
void writeVersionField(PlanDocument& plan, int generation) {
    // In instance 1 the element number equals the field number, so d serves as both. It is
    // negative when the description has no such field, and then nothing is written.
    const int d = НомерЗакладки(КлючВерсии);
    if (d >= 0)
        plan.setValue(d, versionText(generation));
}

// A template is a new plan: the dates it leaves empty take the day it is opened (a plan
// the user opens keeps an empty date until the user sets it).
void датыНовогоПлана(СредаПлана& среда) {
    PlanDocument& plan = среда.план();
    PlanDescriptions& описания = среда.описания();
    // Lives until the function returns, so it covers every date written below.
    const PlanDocument::ChangeMarkSuspender quiet(plan);
    const int fields = std::min(описания.fieldCount(), ЭлементовВЭкземпляре);
    for (int s = 0; s < PlanDocument::Разделов; ++s)
        for (int j : plan.existingInstances(s))
            for (int d = 0; d < fields; ++d)
                if (const int n = НомерЭлемента(j, d);
                    описания.ЗаклВид(d) == u"Дата" && plan.hasValue(n) && plan.value(n).isEmpty())
                    plan.setValue(n, СегодняшняяДата());
}

// The replacing change: save, open the template, give the new plan a name of its own.
bool replacePlan(СредаПлана& среда, int target, const СохранениеПлана& save, QStringList& lost) {
    const int before = среда.ВерсияXML();
    // ОткрытьШаблонВерсии works out the same path again from the current generation. The two must
    // agree, because the comparison after opening relies on it, so the generation must not change
    // in between.
    const QString path = ПутьШаблонаВерсии(target, before, Paths::dataRoot());
    if (path.isEmpty())
        return false;
    // Checked before saving, so a missing template ends the command with the plan neither saved
    // nor replaced.
    if (!QFileInfo(path).isFile()) {
        statusSink().showStatus(ВерсияНеИзменена);
        prompter().message(QStringLiteral("Не найден шаблон плана новой версии: ") + path + QStringLiteral(". ") +
                               ВерсияНеИзменена,
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // An empty function means that no save is wanted, and the change goes on without one.
    if (save && !save()) {
        statusSink().showStatus(ВерсияНеИзменена);
        return false;
    }
    // What the plan holds, in its own description, to be carried into the new one.
    const ПереносПлана::СнимокПлана снимок = ПереносПлана::СнятьПлан(среда);

    СостояниеФайлаПлана& file = среда.план().файл();
    const QString readBefore = file.MainSFile;
    // Cleared so that finding the template's path here afterwards proves the reader put it there,
    // even if the template itself was the open plan. The old path is kept in readBefore for a
    // failed opening.
    file.MainSFile.clear();
    ОткрытьШаблонВерсии(среда, target);
    if (file.MainSFile != path) {
        // The reader could not read the template and has said why; the plan stays.
        file.MainSFile = readBefore;
        statusSink().showStatus(ВерсияНеИзменена);
        return false;
    }

    // The template is now the open plan: it gets a name of its own so that saving it
    // never writes over the template, and the plan it replaced is no longer open here.
    ЗамокПлана::Следовать({});
    // Just the bare name is set. MainSFile still names the template it was read from.
    file.TextFile = СвободноеИмяПлана(Paths::join(Paths::dataRoot(), ПапкаПланов));

    const int after = среда.ВерсияXML();
    // Example: target 3 with a template that opens as 2 is a shared set, so the plan is switched
    // to 3. Target 5 with a template that opens as 3 is not, and is reported as a mismatch.
    const bool sharedSet = (target == 2 || target == 3) && (after == 2 || after == 3);
    if (sharedSet && after != target) {
        // "План 1.vmr" serves both 2 and 3: the plan takes the generation chosen.
        среда.СменитьВерсиюXML(target);
        writeVersionField(среда.план(), target);
    } else if (after != target && !sharedSet) {
        statusSink().showStatus(ВерсияНеИзменена);
        prompter().message(QStringLiteral("Шаблон плана ") + path +
                               QStringLiteral(" относится к другой версии XML-схемы, чем выбранная."),
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // Carried over last, when the new plan's generation and description are settled. The snapshot
    // had to be taken before the template was opened, while the old description was still in
    // force.
    lost = ПереносПлана::ПеренестиВПлан(среда, снимок);
    return true;
}

// The status after a replacing change: what was not carried goes to the protocol.
QString итогПереноса(const QStringList& lost) {
    // An empty list writes no protocol at all.
    if (lost.isEmpty())
        return QStringLiteral("Версия файла успешно изменена.");
    QString error;
    const QString protocol = ЗаписатьПротоколОперации(
        ПереносПлана::ФайлПротоколаПереноса,
        QStringLiteral("Сведения, которые не перенесены при изменении версии электронного документа"), lost, &error);
    // The count is put in before the second part is joined on, so a percent sign in the error or
    // the protocol name is not taken for a placeholder.
    return QStringLiteral("Версия файла изменена. Не перенесено сведений: %1 (в новой версии для них нет полей); ")
               .arg(lost.size()) +
           (protocol.isEmpty() ? QStringLiteral("протокол записать не удалось: %1").arg(error)
                               : QStringLiteral("они перечислены в протоколе \"%1\".").arg(protocol));
}

}  // namespace

QString ИмяШаблонаВерсии(int target, int current) {
    switch (target) {
    case 4: return QStringLiteral("План 1_04.vmr");
    case 5: return QStringLiteral("План 1_05.vmr");
    case 6: return QStringLiteral("План 1_06.vmr");
    case 8: return QStringLiteral("План 1_2017.vmr");
    // Targets 2 and 3 come here: from generation 5 they give "План 1.vmr", from 3 they give an
    // empty name. Target 7 would land here too, which is why the command turns it into 8
    // beforehand.
    default: return current >= 4 ? QStringLiteral("План 1.vmr") : QString();
    }
}

QString ПутьШаблонаВерсии(int target, int current, const QString& папкаПрограммы) {
    const QString name = ИмяШаблонаВерсии(target, current);
    return name.isEmpty() ? QString() : Paths::join(Paths::join(папкаПрограммы, ПапкаПланов), name);
}

QString СвободноеИмяПлана(const QString& папкаПланов) {
    // The first gap is taken: with numbers 1 and 3 in use the result is 2. The name comes without
    // its extension and is not reserved, so two calls with no save between them return the same
    // one.
    for (int n = 1;; ++n) {
        const QString name = ИмяПланаПоУмолчанию + u' ' + QString::number(n);
        if (!QFileInfo::exists(Paths::join(папкаПланов, name + QStringLiteral(".vmr"))))
            return name;
    }
}

bool СохранитьОткрытыйПлан(СредаПлана& среда) {
    // An unchanged plan counts as saved, and nothing is written.
    if (!среда.план().ПланИзменен())
        return true;
    // The save command itself: the same path, the same free name for a plan named like a
    // template, the same messages, the recent list and the side files.
    return КомандыПлана::СохранитьПлан(среда);
}

bool ОткрытьШаблонВерсии(СредаПлана& среда, int target) {
    const QString path = ПутьШаблонаВерсии(target, среда.ВерсияXML(), Paths::dataRoot());
    // No template belongs to a change in place, so this counts as success and leaves the plan
    // untouched.
    if (path.isEmpty())
        return true;
    if (!QFileInfo(path).isFile()) {
        prompter().message(QStringLiteral("Не найден шаблон плана новой версии: ") + path + QStringLiteral(". ") +
                               ВерсияНеИзменена,
                           MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    bool force = false;
    СостояниеФайлаПлана& file = среда.план().файл();
    const QString before = file.MainSFile;
    // The outcome of the reading is judged by this field alone: it equals the path just when the
    // reader has taken the template. Otherwise the former value is put back, and no dates are
    // filled in.
    file.MainSFile.clear();
    ЧтениеПлана::Открыть(среда, path, force);
    if (file.MainSFile == path)
        датыНовогоПлана(среда);
    else
        file.MainSFile = before;
    return true;
}

void УведомитьОСправочниках() {
    if (!SettingsStore::value(Settings, QStringLiteral("NoMSGVersionMPXML")).isEmpty())
        return;
    const Answer answer = prompter().message(
        QStringLiteral("При изменении версии электронного документа меняется состав справочников и классификаторов. "
                       "Перед выгрузкой отредактируйте межевой план в соответствии с измененными списками, т.е. "
                       "заново заполните те поля, значения которых выбираются из списка.") +
            QStringLiteral("\r\n") + QStringLiteral("Больше не показывать это сообщение - нажмите \"Отмена\"."),
        MessageButtons::OkCancel, MessageIcon::Information);
    if (answer == Answer::Cancel)
        SettingsStore::setValue(Settings, QStringLiteral("NoMSGVersionMPXML"), QStringLiteral("1"));
}

bool СменитьВерсиюXML(СредаПлана& среда, int& target) {
    return СменитьВерсиюXML(среда, target, [&среда] { return СохранитьОткрытыйПлан(среда); });
}

bool СменитьВерсиюXML(СредаПлана& среда, int& target, const СохранениеПлана& save) {
    // Done before the comparison, so choosing 7 while the plan is at 8 changes nothing but the
    // caller's variable.
    if (target == 7)
        target = 8;
    const int current = среда.ВерсияXML();
    if (target == current)
        return false;

    QString done = QStringLiteral("Версия файла успешно изменена.");
    // One side at 4 or above is enough: 3 to 5 and 5 to 2 both replace the plan, while 2 to 3
    // stays in place. The replacing question defaults to No because it can lose data, the other
    // one to Yes.
    if (target >= 4 || current >= 4) {
        if (prompter().message(ВопросЗамены, MessageButtons::YesNo, MessageIcon::Question, {}, Answer::No) !=
            Answer::Yes)
            return false;
        QStringList lost;
        if (!replacePlan(среда, target, save, lost))
            return false;
        done = итогПереноса(lost);
        if (target == 2 || среда.ВерсияXML() == 2)
            УведомитьОСправочниках();
    } else {
        if (prompter().message(ВопросНаМесте, MessageButtons::YesNo, MessageIcon::Question, {}, Answer::Yes) !=
            Answer::Yes)
            return false;
        среда.СменитьВерсиюXML(target);
        // The generation is read back from the environment, so this has to follow the switch.
        writeVersionField(среда.план(), среда.ВерсияXML());
        УведомитьОСправочниках();
    }

    statusSink().showStatus(done);
    // The new generation is not in any file yet, so the plan must count as unsaved.
    среда.план().УстановитьПланИзменен(true);
    среда.ЗаголовокОкна();
    return true;
}

// Examples: code 4 gives 6 with set 4, code 5 stays 5 with set 4, and code 5 gives 3 with set 2.
int ВерсияДляНабора(int число, int набор) {
    switch (набор) {
    case 2: return 4 == число ? 4 : 3;
    case 3: return число == 4 ? 5 : число;
    case 4: return число == 4 ? 6 : число;
    case 5: return число == 4 ? 8 : число;
    default: return число == 4 ? 3 : число;
    }
}

void ОпределитьВерсиюСхемы(PlanDocument& план) {
    const int d = НомерЗакладки(КлючВерсии);
    if (d < 0)
        return;
    const QString code = НайтиВКлассификаторе(план.value(d), QStringLiteral("dVersion"));
    // The classifier code is text, so it is read as a number and rounded. An unknown version text
    // gives no code, hence 0, which then becomes 3.
    int v = code.isEmpty() ? 0 : static_cast<int>(std::lround(ЧислоТекста(code)));
    if (v == 0)
        v = 3;
    // The number is compared before it is mapped to the set. With set 3 at generation 5, code 4
    // differs from 5, maps back to 5, and the field is rewritten with that generation's text.
    if (v == ВерсияXML())
        return;
    УстановитьВерсиюXML(ВерсияДляНабора(v, НаборВИспользовании()));
    план.setValue(d, versionText(ВерсияXML()));
}

}  // namespace СменаВерсии
