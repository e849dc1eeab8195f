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
