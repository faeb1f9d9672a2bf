# Exports one page as PNG and both bitmaps with kvd-page and has ImageMagick and Pillow compare
# every bitmap with the PNG pel by pel.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${KVD_PAGE} --png ${OUT}/page.png --bmp-os2 ${OUT}/os2.bmp --bmp-win ${OUT}/win.bmp ${PAGE}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kvd-page failed: ${result}")
endif()
foreach(bmp os2 win)
  execute_process(COMMAND ${COMPARE} -metric AE ${OUT}/${bmp}.bmp ${OUT}/page.png null:
                  RESULT_VARIABLE result ERROR_VARIABLE differing)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ImageMagick: ${bmp}.bmp differs from the PNG or is refused (${result}, ${differing})")
  endif()
  execute_process(COMMAND ${PYTHON} -c
    "import sys; from PIL import Image, ImageChops; a = Image.open(sys.argv[1]).convert('RGB'); b = Image.open(sys.argv[2]).convert('RGB'); sys.exit(0 if a.size == b.size and ImageChops.difference(a, b).getbbox() is None else 1)"
    ${OUT}/${bmp}.bmp ${OUT}/page.png RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Pillow: ${bmp}.bmp differs from the PNG or is refused (${result})")
  endif()
endforeach()
