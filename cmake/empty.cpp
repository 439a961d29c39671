// Keeps a folder without sources a valid library.
namespace sprinkles { [[maybe_unused]] static int emptyTranslationUnit = 0; }
