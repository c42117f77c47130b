^XA^FD600 <<peca>>^XZ
^XA^FD600 <<peca>>^XZ
^XA^FD600 <<peca>>^XZ
