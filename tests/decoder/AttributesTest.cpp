#include "tests/decoder/DecoderTestSupport.h"
