// The only file of the small project's only library.
int lower() { return 1; }
