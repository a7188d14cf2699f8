// The demo portal: a loading indicator that clears after a short while,
// a sign-in form that keeps the password on the page, and an application
// panel in English and Arabic.
(function () {
  "use strict";

  var NUMBER = "202412345678";
  var VARIANTS = {
    en: {
      dir: "ltr",
      toggle: "العربية",
      title: "Application Details",
      reference: "Application No - 2024 - " + NUMBER + " ",
      rows: [
        ["Service", "Plot survey certificate"],
        ["Application Number", NUMBER],
        ["Application Start Date", "2024-03-05"],
        ["On Behalf Of", "Demo Owner"],
        ["Current Inbox", "Survey section"]
      ],
      box: "This application has been cancelled.",
      notice: "Cancellation of application " + NUMBER + " was recorded on 2024-03-09."
    },
    ar: {
      dir: "rtl",
      toggle: "English",
      title: "تفاصيل الطلب",
      reference: "رقم الطلب - 2024 - " + NUMBER + " ",
      rows: [
        ["الخدمة", "شهادة مسح قطعة أرض"],
        ["رقم الطلب", NUMBER],
        ["تاريخ بدء الطلب", "2024-03-05"],
        ["نيابة عن", "المالك التجريبي"],
        ["صندوق الوارد الحالي", "قسم المساحة"]
      ],
      box: "تم إلغاء هذا الطلب.",
      notice: "تم تسجيل إلغاء الطلب " + NUMBER + " بتاريخ 2024-03-09."
    }
  };

  function el(tag, attrs, text) {
    var node = document.createElement(tag);
    Object.keys(attrs || {}).forEach(function (k) { node.setAttribute(k, attrs[k]); });
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function render(lang) {
    var v = VARIANTS[lang];
    var content = document.getElementById("content");
    content.textContent = "";
    content.setAttribute("dir", v.dir);
    content.setAttribute("lang", lang);
    document.getElementById("lang-toggle").textContent = v.toggle;

    var panel = el("div", { id: "details-panel", "class": "card panel" });
    panel.appendChild(el("h1", { id: "panel-title" }, v.title));
    v.rows.forEach(function (row) {
      var line = el("div", { "class": "row" });
      line.appendChild(el("div", { "class": "label" }, row[0]));
      line.appendChild(el("div", { "class": "value" }, row[1]));
      panel.appendChild(line);
    });
    content.appendChild(el("div", { id: "app-number" }, v.reference));
    content.appendChild(panel);
    content.appendChild(el("div", { id: "validation-box", "class": "validation" }, v.box));
    content.appendChild(el("div", { id: "app-notice" }, v.notice));
  }

  // The address "...#now" skips the loading delay (the benchmark uses it).
  var LOADING_MS = window.location.hash === "#now" ? 0 : 300;

  function finishLoading(then) {
    setTimeout(function () {
      var loading = document.getElementById("loading");
      loading.textContent = "";
      loading.className = "spinner done";
      then();
    }, LOADING_MS);
  }

  var form = document.getElementById("sign-in-form");
  if (form) {
    finishLoading(function () {});
    form.addEventListener("submit", function (event) {
      event.preventDefault();
      // Only the user name travels on; the password stays on this page.
      sessionStorage.setItem("demo-user", document.getElementById("username").value);
      window.location.href = "application.html";
    });
  }

  var toggle = document.getElementById("lang-toggle");
  if (toggle) {
    var lang = "en";
    var user = sessionStorage.getItem("demo-user");
    document.getElementById("signed-in").textContent = "Signed in as " + (user || "guest");
    finishLoading(function () { render(lang); });
    toggle.addEventListener("click", function () {
      lang = lang === "en" ? "ar" : "en";
      render(lang);
    });
  }
})();
