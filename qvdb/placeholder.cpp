// placeholder until the database layer lands
namespace { [[maybe_unused]] int placeholder; }
