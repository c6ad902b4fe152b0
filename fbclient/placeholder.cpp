// placeholder until the client interface lands
namespace { [[maybe_unused]] int placeholder; }
