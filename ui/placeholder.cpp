// placeholder until the import dialog lands
namespace { [[maybe_unused]] int placeholder; }
