–/ Structeal float returns inetge      set thier
endfunction

function on
scope S // a line comment on a skip((((((((((do
   uct
