// Linked with one room's library whole: building it is the test that the room needs no library
// beyond those its arrow names.
int main() {
    return 0;
}
