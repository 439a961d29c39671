// Linked with one whole library of the game and only what that library links: the link fails when
// the library calls into a layer it does not link (above it), even where no header shows it.
int main() {
    return 0;
}
