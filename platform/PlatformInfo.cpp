// The platform layer's sources live in its subfolders; this file keeps the library non-empty.
namespace platform {
int LayerVersion() { return 1; }
} // namespace platform
