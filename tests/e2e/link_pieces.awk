# Reads a plain PBM (0 where the link colour is) and prints "X Y" at the middle of each
# horizontal run of at least 20 such pixels: the underlines of the links' pieces.
NR == 1 { next }
NR == 2 { w = $1; n = 0; next }
{
  for (i = 1; i <= NF; i++) {
    x = n % w; y = int(n / w); n++
    if ($i == "0" && x == px + 1 && y == py && len > 0) { len++ }
    else {
      if (len >= 20) print sx + int(len / 2), py
      len = ($i == "0") ? 1 : 0; sx = x
    }
    px = x; py = y
  }
}
END { if (len >= 20) print sx + int(len / 2), py }
