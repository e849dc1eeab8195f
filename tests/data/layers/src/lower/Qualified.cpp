// A logic file that reaches the shared log through its qualified name, within a namespace.

void qualified() { exchange::Журнал::общий().сохранить(); }
