// Names that only look like the program-wide ДиалогПодтвержден: a run's own member, a longer
// name, and this comment.
struct Прогон {
    bool confirmed = false;
};

bool notAUse(const Прогон& run, const Прогон* other) {
    const bool ДиалогПодтвержденРанее = run.confirmed;
    return ДиалогПодтвержденРанее || other->confirmed;  // ДиалогПодтвержден
}

struct Выбор {
    bool m = false;
};
bool member(const Выбор& выбор) { return выбор.ДиалогПодтвержден || выбор->ДиалогПодтвержден; }

// A member function of an accessor's name, declared and defined, is none either.
struct Окно {
    int currentPlan() const;
};
int Окно::currentPlan() const { return 0; }
