// The slide player program. Until the application framework exists it only starts and exits.
int main() { return 0; }
