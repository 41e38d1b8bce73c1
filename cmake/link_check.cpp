// The program of a room's link check (CMakeLists.txt): it runs nothing; the
// check is that the room's whole library links without the rooms above it.
int main() {
    return 0;
}
