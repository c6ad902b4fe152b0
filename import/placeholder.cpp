// placeholder until the import run lands
namespace { [[maybe_unused]] int placeholder; }
