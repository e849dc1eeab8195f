// A logic file that reads the program's plan with a space before the parentheses.

int spaced() { return currentPlan ().size(); }
