// libmat: empty. Linux modules name it among their libraries; no module
// uses anything of it.
