#pragma once

class ОписаниеПоддокумента;
class ЗначенияПоддокумента;
class PlanDocument;
class PlanDescriptions;

// ЗаполнитьЗаявлениеИзПлана: what the plan already decides for a new statement: the kind of
// the statement ("StatementGKN": registration of the formed parcels or of changes) and, for
// its parcel part ("Parcel"), which kinds of change the specified parcels carry. Sets only
// the fields of the open sub-document; other kinds are left alone.
void ЗаполнитьЗаявлениеИзПлана(ОписаниеПоддокумента& описание, ЗначенияПоддокумента& значения,
                               const PlanDocument& план, PlanDescriptions& описаниеПлана);

#include <functional>

// The open's hook (ИсточникПоддокумента::заполнитьЗаявление) over the main window's plan: the
// open calls it only for a sub-document opened from an empty text. The plan and its description
// must outlive the open.
std::function<void(ОписаниеПоддокумента&, ЗначенияПоддокумента&)> ЗаполнениеЗаявленияИзПлана(
    const PlanDocument& план, PlanDescriptions& описаниеПлана);
