// The hingeborn executable.
int main() { return 0; }
