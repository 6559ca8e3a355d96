# tests under node: filled in below
